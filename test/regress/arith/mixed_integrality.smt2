; Unsatisfiable mixed integer and real problems whose integrality lies in
; conversions or in equalities through real variables: each once made
; branch and bound walk an unbounded direction for ever. Substitution of
; solved equalities is off so that the real variables stay.
; COMMAND-LINE: --incremental --pp-assert-max-sub-size=0 --tlimit-per=10000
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
