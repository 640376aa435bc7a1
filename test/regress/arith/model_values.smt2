; Values of division, modulus, abs and conversion terms agree with the values
; of their arguments, for negative divisors too, and checked models hold.
; COMMAND-LINE: --produce-models --check-models
; EXPECT: sat
; EXPECT: ((x 8) (y (- 4)) ((div x 3) 2) ((mod x 3) 2) ((div y 3) (- 2)) ((mod y 3) 2) ((div y (- 3)) 2) ((mod y (- 3)) 2) ((abs y) 4))
; EXPECT: (((to_int r) (- 4)) ((is_int r) false) ((to_int (/ (to_real y) 2.0)) (- 2)) ((is_int (/ (to_real y) 2.0)) true))
(set-logic QF_LIRA)
(declare-const x Int)
(declare-const y Int)
(declare-const r Real)
(assert (and (> x 5) (< x 9) (= (mod x 3) 2) (< y (- 3)) (> y (- 5))
             (> r (- 3.3)) (< r (- 3.1))))
(check-sat)
(get-value (x y (div x 3) (mod x 3) (div y 3) (mod y 3) (div y (- 3)) (mod y (- 3)) (abs y)))
(get-value ((to_int r) (is_int r) (to_int (/ (to_real y) 2.0)) (is_int (/ (to_real y) 2.0))))
