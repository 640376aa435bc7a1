; Values, named formulas and assignments.
; COMMAND-LINE: --produce-models --produce-assignments
; EXPECT: sat
; EXPECT: ((p true) ((= a b) false))
; EXPECT: ((one true) (both false))
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun p () Bool)
(assert (! p :named one))
(assert (not (! (and p (= a b)) :named both)))
(check-sat)
(get-value (p (= a b)))
(get-assignment)
