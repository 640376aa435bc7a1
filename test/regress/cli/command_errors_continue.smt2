; A command that fails prints its error and the input goes on.
; EXPECT: (error "cannot get value unless model generation is enabled (try --produce-models)")
; EXPECT: sat
; EXPECT: unsupported
; EXPECT: "done"
(set-logic QF_UF)
(declare-fun p () Bool)
(get-value (p))
(check-sat)
(set-option :no-such-option 1)
(echo "done")
