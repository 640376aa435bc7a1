; Program states as chains of if-then-else values and equalities between
; variables that end in a constant: the variables of a chain take the
; constant, their bound atoms follow, and the models satisfy every assertion.
; COMMAND-LINE: --incremental --check-models
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_LIA)
(declare-const c Bool)
(declare-const p0 Int)
(declare-const p1 Int)
(declare-const p2 Int)
(declare-const p3 Int)
(push 1)
(assert (= p0 (ite c 5 41)))
(assert (= p1 (ite (= p0 5) 7 (ite (= p0 41) 43 p0))))
(assert (= p2 (ite (= p1 7) 8 (ite (= p1 43) 46 p1))))
(assert (or (= p2 8) (>= p2 50)))
(check-sat)
(assert (not c))
(check-sat)
(pop 1)
(push 1)
(assert (or (= p0 p1) (= p0 3)))
(assert (= p1 p2))
(assert (= p2 p3))
(assert (= p3 9))
(assert (or (< p0 4) (> p0 8)))
(check-sat)
(assert (not (= p0 3)))
(assert (< p0 9))
(check-sat)
(pop 1)
