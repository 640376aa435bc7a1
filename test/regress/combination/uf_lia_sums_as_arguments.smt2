; Sums as arguments of a function over the integers: a = b + 2 follows from
; the bounds, and f(a + 1, b - 1) and f(b - 1, a + 1) have different
; arguments, so the strict order between them is satisfiable.
; COMMAND-LINE: --check-models --tlimit=30000
; EXPECT: sat
(set-logic QF_UFLIA)
(declare-fun a () Int)
(declare-fun b () Int)
(declare-fun f (Int Int) Int)
(assert (<= a (+ b 2)))
(assert (<= b (- a 2)))
(assert (> (f (+ a 1) (- b 1)) (+ 1 (f (- b 1) (+ a 1)))))
(check-sat)
