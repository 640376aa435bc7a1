; to_int is the floor (not truncation) also on negative values, is_int holds
; exactly for integral values, and abs, to_real and divisibility keep their
; meaning when the solver reasons about them symbolically.
; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_LIRA)
(declare-const x Int)
(declare-const r Real)
(push 1)
(assert (or (distinct (to_int (- 1.5)) (- 2)) (distinct (to_int 1.5) 1)
            (is_int (- 1.5)) (not (is_int (- 2.0)))))
(check-sat)
(pop 1)
(push 1)
(assert (and (< r 0.0) (> r (- 1.0)) (distinct (to_int r) (- 1))))
(check-sat)
(pop 1)
(push 1)
(assert (and (not (is_int r)) (= (* 2.0 r) 4.0)))
(check-sat)
(pop 1)
(push 1)
(assert (and (not (is_int r)) (= (to_int (- r)) (- (to_int r)))))
(check-sat)
(pop 1)
(push 1)
(assert (and (= (abs x) 3) (distinct x 3) (distinct x (- 3))))
(check-sat)
(pop 1)
(push 1)
(assert (and ((_ divisible 4) x) ((_ divisible 6) x) (not ((_ divisible 12) x))))
(check-sat)
(pop 1)
(push 1)
(assert (and (not (is_int r)) (= (* 2.0 r) 3.0) ((_ divisible 3) (+ x 1))))
(check-sat)
(pop 1)
