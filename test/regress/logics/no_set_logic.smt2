; Without set-logic the solver takes every theory and decides
; quantifier-free input.
; EXPECT: sat
; EXPECT: unsat
(declare-fun f (Int) Int)
(declare-const x Int)
(assert (> (f x) x))
(check-sat)
(assert (= (f x) x))
(check-sat)
