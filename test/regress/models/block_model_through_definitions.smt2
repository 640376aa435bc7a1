; Blocking models by their literals sees through defined functions: the
; application of a definition is unfolded to the literals of its body, as if
; the body had been asserted. The disjunction has two ways to be true, so
; two models are found before the problem runs out of models.
; COMMAND-LINE: --incremental --produce-models --check-models
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun p () Bool)
(define-fun m ((x U)) Bool (or p (= x a)))
(define-fun k () U b)
(define-fun n ((x U) (y Bool)) Bool (and y (m x)))
(push 1)
(assert (m k))
(check-sat)
(block-model :literals)
(check-sat)
(block-model :literals)
(check-sat)
(pop 1)
(assert (n k true))
(check-sat)
(block-model :literals)
(check-sat)
(block-model :literals)
(check-sat)
