; Theory combination of functions with real arithmetic ends: the split on a
; pair of shared terms is rewritten by the arithmetic rewriter into another
; equality, often with a new constant, which must not feed new care pairs
; without end.
; COMMAND-LINE: --check-models --tlimit=30000
; EXPECT: sat
(set-logic QF_UFLRA)
(declare-fun f (Real) Real)
(declare-fun v0 () Real)
(declare-fun v1 () Real)
(declare-fun v2 () Real)
(assert (= (+ (* -3 (f v2)) (* -1 v0) (* -2 (f v2))) -3))
(assert (>= (* -1 v2) 2))
(assert (= (+ (* -1 (f v2)) v1) 0))
(assert (= (+ (* -3 v1) (f v0) (* -1 (f v2))) (/ -1 2)))
(check-sat)
