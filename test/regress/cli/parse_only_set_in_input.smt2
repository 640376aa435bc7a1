; parse-only set by the input itself, before the solver starts.
; EXPECT: "end"
(set-option :parse-only true)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert (and p (not p)))
(check-sat)
(echo "end")
