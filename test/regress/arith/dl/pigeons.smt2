; Pairwise distinct integers in a range of three values: three fit, four do
; not. Only disequality splits decide these.
; COMMAND-LINE: --incremental --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_IDL)
(declare-const a Int)
(declare-const b Int)
(declare-const c Int)
(declare-const d Int)
(assert (and (>= a 0) (<= a 2) (>= b 0) (<= b 2) (>= c 0) (<= c 2)))
(assert (distinct a b c))
(check-sat)
(assert (and (>= d 0) (<= d 2)))
(assert (distinct a b c d))
(check-sat)
