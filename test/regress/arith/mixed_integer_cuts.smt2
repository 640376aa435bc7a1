; Mixed-integer cuts from the tableau. Thin rhombi between two nearly
; parallel strips hold no integer point, which branching and equality cuts
; take millions of steps to show; a bounded real variable in the row; and
; a satisfiable system over unbounded integers, on which a run of cuts
; must give way to branching.
; COMMAND-LINE: --incremental --gomory-cuts
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_LIRA)
(declare-const x Int)
(declare-const y Int)
(declare-const z Int)
(declare-const w Int)
(declare-const r Real)
(push 1)
(assert (<= 0 (- (* 2730000000000 x) (* 2450000000001 y)) 9999999999))
(assert (<= 1 (- (* 2730000000001 x) (* 2450000000000 y)) 10000000000))
(check-sat)
(pop 1)
(push 1)
(assert (<= 0 (- (* 91000000 x) (* 77000001 y)) 999999))
(assert (<= 1 (- (* 91000001 x) (* 77000000 y)) 1000000))
(check-sat)
(pop 1)
(push 1)
(assert (and (<= 0.0 r) (<= r 0.25)))
(assert (<= 0.5 (- (* 4 x) (* 2 r))))
(assert (<= (+ (* 4 x) r) 3.75))
(check-sat)
(pop 1)
(push 1)
(assert (= (+ (* 2 x) (* 3 y) (* 4 z)) (- 7)))
(assert (= (+ (* 5 x) (* (- 2) z) (* 5 w)) (- 9)))
(assert (< (+ (* (- 5) x) (* (- 4) y)) 0))
(assert (< (+ (* 3 z) (* (- 3) w)) 2))
(check-sat)
(pop 1)
