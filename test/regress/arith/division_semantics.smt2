; Integer division and modulus follow the standard's Euclidean reading for
; every sign of the divisor (the remainder is never negative and stays below
; the divisor's absolute value), and division by zero is an unknown function
; of the dividend: any value, but the same one for equal dividends.
; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_NIA)
(declare-const x Int)
(declare-const y Int)
(push 1)
(assert (or (distinct (div 7 (- 2)) (- 3)) (distinct (mod 7 (- 2)) 1)
            (distinct (div (- 7) 2) (- 4)) (distinct (mod (- 7) 2) 1)
            (distinct (div (- 7) (- 2)) 4) (distinct (mod (- 7) (- 2)) 1)))
(check-sat)
(pop 1)
(push 1)
(assert (or (distinct (mod x (- 3)) (mod x 3)) (distinct (div x (- 3)) (- (div x 3)))
            (< (mod x (- 3)) 0) (>= (mod x (- 3)) 3)))
(check-sat)
(pop 1)
(push 1)
(assert (and (< y 0) (not (< (mod x y) (- y)))))
(check-sat)
(pop 1)
(push 1)
(assert (and (= x 2) (distinct (div x 0) (div 2 0))))
(check-sat)
(pop 1)
(push 1)
(assert (and (= y 0) (distinct (mod x y) (mod x 0))))
(check-sat)
(pop 1)
(push 1)
(assert (and (= (div 5 0) 3) (= (mod 5 0) 4) (= (mod y 0) (+ y 1))))
(check-sat)
(pop 1)
(push 1)
(assert (and (= (div 5 0) 3) (= (div 5 0) 4)))
(check-sat)
(pop 1)
