; A model is built and checked for a logic whose theories take part in model
; building even when preprocessing solved every one of their terms.
; COMMAND-LINE: --check-models --produce-models
; EXPECT: sat
; EXPECT: ((m (- 1)) ((+ m 2) 1))
(set-logic QF_AUFLIA)
(declare-fun m () Int)
(assert (not (not (= 0 (+ m 1)))))
(check-sat)
(get-value (m (+ m 2)))
