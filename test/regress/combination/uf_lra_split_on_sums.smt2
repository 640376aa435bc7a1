; Arguments that arithmetic alone finds equal or not: the split on
; x + 1 = y - 1 reaches the SAT solver as its rewritten form, and its truth
; must reach the function theory as the equality of the two arguments.
; COMMAND-LINE: --check-models --incremental --tlimit-per=30000
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UFLRA)
(declare-fun f (Real) Real)
(declare-fun x () Real)
(declare-fun y () Real)
(assert (<= (+ x 2) y))
(assert (distinct (f (+ x 1)) (f (- y 1))))
(push 1)
(assert (>= (+ x 2) y))
(check-sat)
(pop 1)
(check-sat)
