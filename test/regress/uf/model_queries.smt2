; Model queries after sat: the model, values of terms and of applications,
; an empty assignment, the assertions, information and options; a block of
; the model's values makes the problem unsat here.
; COMMAND-LINE: --produce-models --produce-assignments
; EXPECT: sat
; EXPECT: (
; EXPECT: ; cardinality of U is 2
; EXPECT: ; rep: (as @U_0 U)
; EXPECT: ; rep: (as @U_1 U)
; EXPECT: (define-fun a () U (as @U_0 U))
; EXPECT: (define-fun b () U (as @U_1 U))
; EXPECT: (define-fun f ((_arg_1 U)) U (as @U_1 U))
; EXPECT: (define-fun p () Bool true)
; EXPECT: )
; EXPECT: ((a (as @U_0 U)) ((f a) (as @U_1 U)) ((f b) (as @U_1 U)))
; EXPECT: ()
; EXPECT: (
; EXPECT: (and p (distinct a b) (= (f a) b))
; EXPECT: )
; EXPECT: (:name "quzo")
; EXPECT: true
; EXPECT: (:assertion-stack-levels 0)
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun f (U) U)
(declare-fun p () Bool)
(assert (and p (distinct a b) (= (f a) b)))
(check-sat)
(get-model)
(get-value (a (f a) (f b)))
(get-assignment)
(get-assertions)
(get-info :name)
(get-option :produce-models)
(get-info :assertion-stack-levels)
(block-model :values)
(check-sat)
