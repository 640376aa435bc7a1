; Unsatisfiable mixed integer and real problems whose integrality lies in
; conversions, in equalities through real variables or in bounds that
; sandwich a real variable between integers: each once made branch and
; bound walk an unbounded direction for ever. Substitution of solved
; equalities is off so that the real variables stay.
; COMMAND-LINE: --incremental --pp-assert-max-sub-size=0 --tlimit-per=10000
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_LIRA)
(declare-const x Int)
(declare-const y Int)
(declare-const r Real)
(declare-const s Real)
(declare-const u Real)
; The absolute value of an integer is an integer.
(push 1)
(assert (not (is_int (abs (to_real y)))))
(check-sat)
(pop 1)
; u and u + 1 are integers together.
(push 1)
(assert (not (is_int u)))
(assert (is_int (+ u 1.0)))
(check-sat)
(pop 1)
(push 1)
(assert (not (is_int (+ u (to_real x) 0.5))))
(assert (is_int (- u 1.5)))
(check-sat)
(pop 1)
; x + r = 1/2 with r integral.
(push 1)
(assert (= (+ (to_real x) r) 0.5))
(assert (is_int r))
(check-sat)
(pop 1)
; The same through two real variables and a disjunction.
(push 1)
(assert (= (+ (to_real x) r) 0.5))
(assert (= (+ r s) (to_real y)))
(assert (or (is_int s) (> s 100.0)))
(assert (< s 50.0))
(check-sat)
(pop 1)
; 2x + 2r = 1 with r = to_int(s) + 3.
(push 1)
(assert (= (+ (* 2 (to_real x)) (* 2.0 r)) 1.0))
(assert (= r (+ (to_real (to_int s)) 3.0)))
(check-sat)
(pop 1)
; 2x + r = 1 with r integral has solutions.
(push 1)
(assert (= (+ (* 2 (to_real x)) r) 1.0))
(assert (is_int r))
(check-sat)
(pop 1)
; u = v + x with v integral and u not.
(push 1)
(assert (not (is_int u)))
(assert (is_int s))
(assert (= u (+ s (to_real x))))
(check-sat)
(pop 1)
; u + s integral, s one of two integers, u not integral.
(push 1)
(assert (not (is_int u)))
(assert (is_int (+ u s)))
(assert (or (= s 1.0) (= s 2.0)))
(check-sat)
(pop 1)
; No integer strictly between 2x and 2x + 1.
(push 1)
(assert (< (* 2.0 (to_real x)) u))
(assert (< u (to_real (+ (* 2 x) 1))))
(assert (is_int u))
(check-sat)
(pop 1)
; 2u + 1 = y + 2 through to_int bounds, u odd, y even.
(push 1)
(assert (is_int (- (* 0.5 u) 0.5)))
(assert (= (to_int (+ (* 2.0 u) 1.0)) (+ y 2)))
(assert (is_int (* 0.5 (to_real y))))
(check-sat)
(pop 1)
; One integer strictly between 2x and 2x + 2.
(push 1)
(assert (< (* 2.0 (to_real x)) u))
(assert (< u (to_real (+ (* 2 x) 2))))
(assert (is_int u))
(check-sat)
(pop 1)
; A real variable strictly between two integers less than one apart.
(push 1)
(assert (< 0.0 (- (to_real x) u) 0.5))
(assert (< 0.0 (- u (to_real y)) 0.5))
(check-sat)
(pop 1)
; 2u within one above x and u within a quarter below y: x = 2y - 1.
(push 1)
(assert (< 0.0 (- (* 2.0 u) (to_real x)) 1.0))
(assert (< 0.0 (- (to_real y) u) 0.25))
(check-sat)
(pop 1)
