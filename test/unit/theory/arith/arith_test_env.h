/*
 * A solver environment with the Boolean, built-in, UF and arithmetic
 * rewriters registered (a preset of the common test environment, which
 * registers the first three), integer variables x, y, z and real variables
 * u, v (created in that order), term builders, and an SMT-LIB writer of
 * arithmetic terms for z3 (total division and modulus written as the
 * if-then-else over the standard operators that defines them, a power with a
 * small constant exponent as its product).
 */
#ifndef QUZO__TEST__UNIT__THEORY__ARITH__ARITH_TEST_ENV_H
#define QUZO__TEST__UNIT__THEORY__ARITH__ARITH_TEST_ENV_H

#include <memory>
#include <sstream>
#include <string>

#include "common/test_env.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/rewriter.h"
#include "util/divisible.h"
#include "util/iand.h"

namespace quzo::internal::theory::arith
{

class ArithTestEnv : public test::TestEnv
{
 public:
  /** With the options given (defaults when null) and the logic given. */
  explicit ArithTestEnv(const Options* opts = nullptr,
                        const std::string& logic = "ALL")
      : TestEnv(config(opts, logic)), d_nm(nm()), d_env(env())
  {
    d_opElim = std::make_unique<OperatorElim>(d_env);
    d_arith = std::make_unique<ArithRewriter>(
        d_nm, d_opElim.get(), d_env.getOptions().arith.arithExp);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_ARITH, d_arith.get());
    TypeNode i = d_nm->integerType();
    TypeNode r = d_nm->realType();
    x = d_nm->mkVar("x", i, true);
    y = d_nm->mkVar("y", i, true);
    z = d_nm->mkVar("z", i, true);
    u = d_nm->mkVar("u", r, true);
    v = d_nm->mkVar("v", r, true);
  }

  Node rewrite(TNode n) { return d_env.getRewriter()->rewrite(n); }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }
  Node mk(Kind k, const std::vector<Node>& cs) { return d_nm->mkNode(k, cs); }
  Node ci(int64_t n) { return d_nm->mkConstInt(Rational(n)); }
  Node cr(int64_t n, int64_t d = 1)
  {
    return d_nm->mkConstReal(Rational(Integer(n), Integer(d)));
  }
  Node divisible(int64_t k, Node t)
  {
    return d_nm->mkNode(d_nm->mkConst(Divisible(Integer(k))), {t});
  }
  Node iand(uint32_t k, Node a, Node b)
  {
    return d_nm->mkNode(d_nm->mkConst(IntAnd(k)), {a, b});
  }
  Node t() { return d_nm->mkConst(true); }
  Node f() { return d_nm->mkConst(false); }

  /** The SMT-LIB text of an arithmetic term or atom. */
  static std::string toSmt(TNode n)
  {
    std::ostringstream out;
    write(out, n);
    return out.str();
  }

  NodeManager* d_nm;
  Env& d_env;
  std::unique_ptr<OperatorElim> d_opElim;
  std::unique_ptr<ArithRewriter> d_arith;
  Node x, y, z, u, v;

 private:
  static test::TestEnvConfig config(const Options* opts,
                                    const std::string& logic)
  {
    test::TestEnvConfig c;
    c.rewriters = true;
    c.logic = logic;
    if (opts != nullptr)
    {
      c.options = [opts](Options& o) { o.copyValues(*opts); };
    }
    return c;
  }

  static void writeRational(std::ostream& out, const Rational& q, bool isInt)
  {
    Integer num = q.getNumerator();
    bool neg = num.sgn() < 0;
    std::string n = num.abs().toString();
    std::string body;
    if (isInt)
    {
      body = n;
    }
    else if (q.isIntegral())
    {
      body = n + ".0";
    }
    else
    {
      body = "(/ " + n + ".0 " + q.getDenominator().toString() + ".0)";
    }
    out << (neg ? "(- " + body + ")" : body);
  }

  static void write(std::ostream& out, TNode n)
  {
    Kind k = n.getKind();
    switch (k)
    {
      case kind::CONST_INTEGER:
        writeRational(out, n.getConst<Rational>(), true);
        return;
      case kind::CONST_RATIONAL:
        writeRational(out, n.getConst<Rational>(), false);
        return;
      case kind::CONST_BOOLEAN:
        out << (n.getConst<bool>() ? "true" : "false");
        return;
      case kind::INTS_DIVISION_TOTAL:
      case kind::INTS_MODULUS_TOTAL:
      case kind::DIVISION_TOTAL:
      {
        const char* op = k == kind::INTS_DIVISION_TOTAL  ? "div"
                         : k == kind::INTS_MODULUS_TOTAL ? "mod"
                                                         : "/";
        out << "(ite (= ";
        write(out, n[1]);
        out << " 0) ";
        if (k == kind::INTS_MODULUS_TOTAL)
        {
          write(out, n[0]);
        }
        else
        {
          out << (k == kind::DIVISION_TOTAL ? "0.0" : "0");
        }
        out << " (" << op << " ";
        write(out, n[0]);
        out << " ";
        write(out, n[1]);
        out << "))";
        return;
      }
      case kind::POW:
        // A constant small exponent, as the product it stands for.
        if (n[1].isConst() && n[1].getConst<Rational>().sgn() >= 0 &&
            n[1].getConst<Rational>() <= Rational(16))
        {
          int e = n[1].getConst<Rational>().getNumerator().getSignedInt();
          if (e == 0)
          {
            out << (n.getType().isInteger() ? "1" : "1.0");
            return;
          }
          if (e == 1)
          {
            write(out, n[0]);
            return;
          }
          out << "(*";
          for (int i = 0; i < e; ++i)
          {
            out << " ";
            write(out, n[0]);
          }
          out << ")";
          return;
        }
        break;
      case kind::DIVISIBLE:
        out << "(= (mod ";
        write(out, n[0]);
        out << " " << n.getOperator().getConst<Divisible>().d_divisor.toString()
            << ") 0)";
        return;
      default:
        break;
    }
    if (n.isVar())
    {
      out << n.getName();
      return;
    }
    const char* op = nullptr;
    switch (k)
    {
      case kind::ADD:
        op = "+";
        break;
      case kind::SUB:
      case kind::NEG:
        op = "-";
        break;
      case kind::MULT:
      case kind::NONLINEAR_MULT:
        op = "*";
        break;
      case kind::DIVISION:
        op = "/";
        break;
      case kind::INTS_DIVISION:
        op = "div";
        break;
      case kind::INTS_MODULUS:
        op = "mod";
        break;
      case kind::ABS:
        op = "abs";
        break;
      case kind::TO_REAL:
        op = "to_real";
        break;
      case kind::TO_INTEGER:
        op = "to_int";
        break;
      case kind::IS_INTEGER:
        op = "is_int";
        break;
      case kind::EQUAL:
        op = "=";
        break;
      case kind::DISTINCT:
        op = "distinct";
        break;
      case kind::LT:
        op = "<";
        break;
      case kind::LEQ:
        op = "<=";
        break;
      case kind::GT:
        op = ">";
        break;
      case kind::GEQ:
        op = ">=";
        break;
      case kind::NOT:
        op = "not";
        break;
      case kind::AND:
        op = "and";
        break;
      case kind::OR:
        op = "or";
        break;
      case kind::IMPLIES:
        op = "=>";
        break;
      case kind::ITE:
        op = "ite";
        break;
      default:
        op = "UNSUPPORTED";
        break;
    }
    out << "(" << op;
    for (TNode c : n)
    {
      out << " ";
      write(out, c);
    }
    out << ")";
  }
};

}  // namespace quzo::internal::theory::arith

#endif
