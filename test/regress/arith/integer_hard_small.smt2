; Small integer problems that the real relaxation does not refute: parity
; through two equalities, a bounded equation without integer solution,
; strict bounds over integral sums, and strict or disequality cases over the
; reals that need the infinitesimal.
; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_LIRA)
(declare-const x Int)
(declare-const y Int)
(declare-const z Int)
(declare-const w Int)
(declare-const u Real)
(declare-const v Real)
(push 1)
(assert (and (= (- (+ x y) (* 2 z)) 1) (= (- (- x y) (* 2 w)) 0)))
(check-sat)
(pop 1)
(push 1)
(assert (and (= (+ (* 3 x) (* 5 y)) 1) (<= 0 x 10) (<= 0 y 10)))
(check-sat)
(pop 1)
(push 1)
(assert (<= 1 (- (* 3 x) (* 3 y)) 2))
(check-sat)
(pop 1)
(push 1)
(assert (< 0 (- (* 4 x) (* 6 y)) 2))
(check-sat)
(pop 1)
(push 1)
(assert (= (+ (* 6 x) (* 9 y)) 4))
(check-sat)
(pop 1)
(push 1)
(assert (and (< (+ u v) 2.0) (>= u 1.0) (>= v 1.0)))
(check-sat)
(pop 1)
(push 1)
(assert (and (distinct u 1.0) (<= 1.0 u 1.0)))
(check-sat)
(pop 1)
(push 1)
(assert (and (< 0.0 u) (< u 0.000000001) (= (+ (* 6 x) (* 10 y) (* 15 z)) 1)))
(check-sat)
(pop 1)
