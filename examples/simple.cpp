/*
 * A first program with the C++ interface: congruence of an uninterpreted
 * function. With a = b, f(a) = f(b) follows, so f(a) != f(b) is
 * unsatisfiable; without a = b it is satisfiable, and the model gives a and
 * b different values.
 */
#include <quzo/quzo.h>

#include <iostream>

int main()
{
  quzo::TermManager tm;
  quzo::Solver solver(tm);
  solver.setLogic("QF_UF");
  solver.setOption("produce-models", "true");

  quzo::Sort u = tm.mkUninterpretedSort("U");
  quzo::Term a = tm.mkConst(u, "a");
  quzo::Term b = tm.mkConst(u, "b");
  quzo::Term f = tm.mkConst(tm.mkFunctionSort({u}, u), "f");
  quzo::Term fa = tm.mkTerm(quzo::Kind::APPLY_UF, {f, a});
  quzo::Term fb = tm.mkTerm(quzo::Kind::APPLY_UF, {f, b});

  solver.assertFormula(tm.mkTerm(quzo::Kind::DISTINCT, {fa, fb}));
  quzo::Result r = solver.checkSat();
  std::cout << "f(a) != f(b): " << r << std::endl;
  if (r.isSat())
  {
    std::cout << "a = " << solver.getValue(a) << ", b = " << solver.getValue(b)
              << std::endl;
  }

  quzo::Term ab = tm.mkTerm(quzo::Kind::EQUAL, {a, b});
  std::cout << "with a = b: " << solver.checkSatAssuming(ab) << std::endl;
  return 0;
}
