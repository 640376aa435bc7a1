; COMMAND-LINE: --print-success
; EXPECT: success
; EXPECT: success
; EXPECT: success
; EXPECT: sat
; EXPECT: success
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
(set-info :status sat)
