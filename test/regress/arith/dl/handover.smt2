; A sum atom after earlier checks hands the problem from the difference
; procedure to the simplex, which must then also know the facts asserted
; before (x - y <= 2 makes the second check unsat), again after a pop.
; COMMAND-LINE: --incremental --check-models
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_IDL)
(declare-const x Int)
(declare-const y Int)
(assert (<= (- x y) 2))
(check-sat)
(push 1)
(assert (= (+ x y) 3))
(assert (> x 10))
(check-sat)
(pop 1)
(assert (> x 10))
(check-sat)
(assert (< y 8))
(check-sat)
