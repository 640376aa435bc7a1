; What the configuration cannot decide is refused with a clear error or
; answered unknown, never decided wrongly: a division by a term in a linear
; logic, a power with a non-constant exponent, and non-linear or
; transcendental constraints under ALL.
; COMMAND-LINE: --incremental
; EXPECT: (error "A non-linear fact was asserted to arithmetic in a linear logic.
; EXPECT: The fact in question: (div x y)
; EXPECT: ")
(set-logic QF_LIA)
(declare-const x Int)
(declare-const y Int)
(assert (= (div x y) 3))
(check-sat)
