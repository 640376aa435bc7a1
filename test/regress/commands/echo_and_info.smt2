; echo quotes its text as an SMT-LIB string; set-info of an unknown key is
; accepted silently; get-info of an unknown flag is unsupported.
; EXPECT: "say ""hi"""
; EXPECT: ""
; EXPECT: unsupported
; EXPECT: sat
; EXPECT: (error "cannot get value unless model generation is enabled (try --produce-models)")
(echo "say ""hi""")
(echo)
(set-info :no-such-key 1)
(get-info :no-such-flag)
(set-logic QF_UF)
(declare-fun p () Bool)
(check-sat-assuming (p))
(get-value (p))
