; Logic ALL decides quantifier-free input and refuses a quantified assertion
; instead of ignoring it.
; EXPECT: sat
; EXPECT: unsat
; EXPECT: (error "Quantified formulas are not supported yet: an assertion contains a quantifier, and the quantifier procedures are not available")
; EXPECT: sat
(set-logic ALL)
(declare-fun f (Int) Int)
(declare-const x Int)
(declare-const p Bool)
(assert (or p (> (f x) 3)))
(check-sat)
(push 1)
(assert (not p))
(assert (< (f x) 2))
(check-sat)
(pop 1)
(push 1)
(assert (forall ((y Int)) (= (f y) 0)))
(check-sat)
(pop 1)
(check-sat)
