; With global declarations a definition made inside a level outlives its
; pop: get-assertions still lists it after the pop. Global definitions enter
; the assertion list when the list is next read, after the assertions made
; before that.
; COMMAND-LINE: --global-declarations
; EXPECT: (
; EXPECT: (= (f a) a)
; EXPECT: (not (= (f c) c))
; EXPECT: (= c a)
; EXPECT: )
; EXPECT: unsat
; EXPECT: (
; EXPECT: (= (f a) a)
; EXPECT: (= c a)
; EXPECT: )
; EXPECT: sat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun a () U)
(assert (= (f a) a))
(push 1)
(define-fun c () U a)
(assert (not (= (f c) c)))
(get-assertions)
(check-sat)
(pop 1)
(get-assertions)
(check-sat)
