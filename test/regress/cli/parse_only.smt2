; With parse-only the whole input is parsed and checked and its
; declarations run, but nothing is solved or reported from a solution.
; COMMAND-LINE: --parse-only
; EXPECT: "declarations ran"
; EXPECT: (error "Parse Error: parse_only.smt2:17.14: Symbol 'q' not declared as a variable")
; EXIT: 1
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun p () Bool)
(declare-fun f (U) U)
(define-fun g ((x U)) U (f x))
(assert (and p (not p)))
(check-sat)
(get-model)
(get-value (p))
(echo "declarations ran")
(assert (and q p))
(check-sat)
