; Strict real differences need an infinitesimal: the model must pick values
; strictly between the bounds, also with a negated equality in the way.
; COMMAND-LINE: --incremental --check-models
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_RDL)
(declare-const x Real)
(declare-const y Real)
(declare-const z Real)
(assert (< (- x y) 1))
(assert (> (- x y) 0))
(assert (< (- y z) (/ 1 2)))
(assert (> (- y z) 0))
(check-sat)
(assert (not (= (- x z) 1)))
(assert (not (= (- x y) (/ 1 2))))
(check-sat)
(assert (>= (- x z) (/ 3 2)))
(check-sat)
