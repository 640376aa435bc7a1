; The values read after a check-sat-assuming belong to the model of that
; check, also when a command that only reads the assertions came between;
; after an assertion the model of the check is not available any more.
; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: (
; EXPECT: (or (= a b) (= a c))
; EXPECT: (distinct b c)
; EXPECT: )
; EXPECT: (((= c (f a)) true) ((distinct (f a) a) true) ((or p (= c b)) true))
; EXPECT: (f a)
; EXPECT: (((= c (f a)) true) ((distinct (f a) a) true) ((or p (= c b)) true))
; EXPECT: sat
; EXPECT: (error "Cannot get-value since the model of the last check was not kept: a command that changes the assertions came before it was built.")
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun a () U)
(declare-fun b () U)
(declare-fun c () U)
(declare-fun f (U) U)
(declare-fun p () Bool)
(assert (or (= a b) (= a c)))
(assert (distinct b c))
(check-sat-assuming ((= c (f a)) (distinct (f a) a) (or p (= c b))))
(get-assertions)
(get-value ((= c (f a)) (distinct (f a) a) (or p (= c b))))
(simplify (f a))
(get-value ((= c (f a)) (distinct (f a) a) (or p (= c b))))
(check-sat-assuming ((= c (f a)) (distinct (f a) a) (or p (= c b))))
(assert p)
(get-value (p))
