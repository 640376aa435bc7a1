; Without a non-linear procedure, satisfiable non-linear and transcendental
; problems under ALL answer unknown, never sat; powers with a constant
; exponent expand, and one whose exponent is not a constant is refused.
; COMMAND-LINE: --incremental
; EXPECT: unknown
; EXPECT: unknown
; EXPECT: unsat
; EXPECT: (error "The exponent of the POW(^) operator can only be a positive integral constant below 67108864. Exception occurred in:
; EXPECT:   (^ 2 y)")
(set-logic ALL)
(declare-const x Int)
(declare-const y Int)
(declare-const r Real)
(push 1)
(assert (and (= (* x y) 6) (> x 1) (> y 1)))
(check-sat)
(pop 1)
(push 1)
(assert (> (exp r) 1.0))
(check-sat)
(pop 1)
(push 1)
(assert (not (= (^ x 2) (* x x))))
(check-sat)
(pop 1)
(push 1)
(assert (= (^ 2 y) 4))
(check-sat)
(pop 1)
