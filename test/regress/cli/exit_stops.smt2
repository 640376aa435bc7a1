; Nothing after (exit) runs, not even malformed text.
; EXPECT: unsat
(set-logic QF_UF)
(declare-fun p () Bool)
(assert (and p (not p)))
(check-sat)
(exit)
(check-sat)
)))) not even read
