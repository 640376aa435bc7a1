; A parse error stops the input: the answers before it are printed, then
; the error with its position, and the runner exits with status 1.
; EXPECT: sat
; EXPECT: (error "Parse Error: parse_error_stops.smt2:11.12: Expected a RPAREN_TOK, got `p` (SYMBOL).")
; EXIT: 1
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
; the extra argument below is the error; nothing after it runs
(check-sat p)
(check-sat)
