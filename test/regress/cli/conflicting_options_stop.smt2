; Options that cannot work together stop the run at the first command that
; starts the solver, with a failing exit status, instead of failing every
; command after it.
; COMMAND-LINE: --unconstrained-simp --incremental
; EXPECT: "declared"
; EXPECT: (error "Fatal error in option parsing: unconstrained simplification not supported with incremental solving. ")
; EXIT: 1
(set-logic QF_LIA)
(declare-const x Int)
(echo "declared")
(assert (> x 0))
(check-sat)
(echo "not reached")
