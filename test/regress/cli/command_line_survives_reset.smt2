; Options of the command line stay in force across a reset; options set by
; the input do not.
; COMMAND-LINE: --produce-models
; EXPECT: true
; EXPECT: false
; EXPECT: true
; EXPECT: sat
; EXPECT: ((p true))
(set-logic QF_UF)
(reset)
(get-option :produce-models)
(set-option :produce-models false)
(get-option :produce-models)
(reset)
(get-option :produce-models)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
(get-value (p))
