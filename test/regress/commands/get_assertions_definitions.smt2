; get-assertions lists the asserted formulas and the function definitions in
; force (as equalities of the symbol with its body), in order; a pop removes
; the assertions and definitions of its level.
; EXPECT: (
; EXPECT: (= g (lambda ((y U)) (f y)))
; EXPECT: (= (g a) b)
; EXPECT: (= c a)
; EXPECT: (not (= (f c) b))
; EXPECT: )
; EXPECT: unsat
; EXPECT: (
; EXPECT: (= g (lambda ((y U)) (f y)))
; EXPECT: (= (g a) b)
; EXPECT: )
; EXPECT: sat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun a () U)
(declare-fun b () U)
(define-fun g ((y U)) U (f y))
(assert (= (g a) b))
(push 1)
(define-fun c () U a)
(assert (not (= (f c) b)))
(get-assertions)
(check-sat)
(pop 1)
(get-assertions)
(check-sat)
