; Printing a model leaves the output's print settings following the
; options: a dag-thresh set after the model was printed (options can be set
; again after a reset) decides whether later values print with let.
; EXPECT: sat
; EXPECT: (
; EXPECT: (define-fun p () Bool true)
; EXPECT: )
; EXPECT: (((let ((_let_1 (not p))) (or _let_1 _let_1)) false))
; EXPECT: sat
; EXPECT: (((or (not p) (not p)) false))
(set-option :produce-models true)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
(get-model)
(get-value ((or (not p) (not p))))
(reset)
(set-option :dag-thresh 0)
(set-option :produce-models true)
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
(get-value ((or (not p) (not p))))
