; Three jobs of two tasks each on two machines (task order within a job
; fixed, no two tasks on one machine at once). The shortest schedule takes
; 8 time units: it fits within 8 but not within 7.
; COMMAND-LINE: --incremental --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_IDL)
(declare-const s11 Int) (declare-const s12 Int)
(declare-const s21 Int) (declare-const s22 Int)
(declare-const s31 Int) (declare-const s32 Int)
(declare-const end Int)
; job 1: 2 on machine A, then 3 on B; job 2: 3 on B, then 2 on A;
; job 3: 2 on A, then 2 on B
(assert (and (>= s11 0) (>= s21 0) (>= s31 0)))
(assert (>= (- s12 s11) 2))
(assert (>= (- s22 s21) 3))
(assert (>= (- s32 s31) 2))
(assert (and (>= (- end s12) 3) (>= (- end s22) 2) (>= (- end s32) 2)))
; machine A: s11 (2), s22 (2), s31 (2)
(assert (or (>= (- s22 s11) 2) (>= (- s11 s22) 2)))
(assert (or (>= (- s31 s11) 2) (>= (- s11 s31) 2)))
(assert (or (>= (- s31 s22) 2) (>= (- s22 s31) 2)))
; machine B: s12 (3), s21 (3), s32 (2)
(assert (or (>= (- s21 s12) 3) (>= (- s12 s21) 3)))
(assert (or (>= (- s32 s12) 3) (>= (- s12 s32) 2)))
(assert (or (>= (- s32 s21) 3) (>= (- s21 s32) 2)))
(push 1)
(assert (<= end 8))
(check-sat)
(pop 1)
(assert (<= end 7))
(check-sat)
