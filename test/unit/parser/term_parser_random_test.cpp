/*
 * Random terms over Booleans and integers, with lets that shadow and refer
 * to outer bindings, written as SMT-LIB text and built directly through the
 * term manager at the same time: the parser must build exactly the term
 * that was built directly.
 */
#include <random>
#include <sstream>

#include "parser_fixture.h"

namespace quzo::parser::test
{
namespace
{

/** Generates a term as text and as the term the text denotes. */
class RandomTerms
{
 public:
  RandomTerms(TermManager& tm, uint32_t seed) : d_tm(tm), d_rng(seed) {}

  /** Names in scope: declared constants first, let names pushed after. */
  std::vector<std::pair<std::string, Term>> d_scope;

  std::pair<std::string, Term> boolean(int depth)
  {
    const unsigned choice = depth <= 0 ? d_rng() % 2 : d_rng() % 12;
    switch (choice)
    {
      case 0:
        return leaf(d_tm.getBooleanSort());
      case 1:
        return d_rng() % 2
                   ? std::make_pair(std::string("true"), d_tm.mkTrue())
                   : std::make_pair(std::string("false"), d_tm.mkFalse());
      case 2:
        return app("not", Kind::NOT, {boolean(depth - 1)});
      case 3:
        return app("and", Kind::AND, list(depth, 2, true));
      case 4:
        return app("or", Kind::OR, list(depth, 2, true));
      case 5:
        return app("=>", Kind::IMPLIES,
                   {boolean(depth - 1), boolean(depth - 1)});
      case 6:
        return app("xor", Kind::XOR, {boolean(depth - 1), boolean(depth - 1)});
      case 7:
        return app("=", Kind::EQUAL, list(depth, 2, false));
      case 8:
        return app("<=", Kind::LEQ, list(depth, 2, false));
      case 9:
        return app("distinct", Kind::DISTINCT, list(depth, 2, false));
      case 10:
        return app(
            "ite", Kind::ITE,
            {boolean(depth - 1), boolean(depth - 1), boolean(depth - 1)});
      default:
        return let(depth, true);
    }
  }

  std::pair<std::string, Term> integer(int depth)
  {
    const unsigned choice = depth <= 0 ? d_rng() % 2 : d_rng() % 7;
    switch (choice)
    {
      case 0:
        return leaf(d_tm.getIntegerSort());
      case 1:
      {
        const int64_t n = d_rng() % 20;
        return {std::to_string(n), d_tm.mkInteger(n)};
      }
      case 2:
        return app("+", Kind::ADD, list(depth, 2, false));
      case 3:
        return app("-", Kind::NEG, {integer(depth - 1)});
      case 4:
        return app("-", Kind::SUB, {integer(depth - 1), integer(depth - 1)});
      case 5:
        return app(
            "ite", Kind::ITE,
            {boolean(depth - 1), integer(depth - 1), integer(depth - 1)});
      default:
        return let(depth, false);
    }
  }

 private:
  /** A name in scope of the sort, the innermost binding of its name. */
  std::pair<std::string, Term> leaf(const Sort& s)
  {
    std::vector<std::pair<std::string, Term>> visible;
    for (size_t i = d_scope.size(); i-- > 0;)
    {
      const auto& [name, t] = d_scope[i];
      bool shadowed = false;
      for (const auto& v : visible) shadowed = shadowed || v.first == name;
      for (size_t j = i + 1; j < d_scope.size(); ++j)
      {
        shadowed = shadowed || d_scope[j].first == name;
      }
      if (!shadowed && t.getSort() == s) visible.emplace_back(name, t);
    }
    return visible[d_rng() % visible.size()];
  }

  std::vector<std::pair<std::string, Term>> list(int depth, size_t min,
                                                 bool booleans)
  {
    std::vector<std::pair<std::string, Term>> args;
    const size_t n = min + d_rng() % 3;
    for (size_t i = 0; i < n; ++i)
    {
      args.push_back(booleans ? boolean(depth - 1) : integer(depth - 1));
    }
    return args;
  }

  std::pair<std::string, Term> app(
      const std::string& op, Kind k,
      const std::vector<std::pair<std::string, Term>>& args)
  {
    std::string text = "(" + op;
    std::vector<Term> children;
    for (const auto& [t, term] : args)
    {
      text += " " + t;
      children.push_back(term);
    }
    return {text + ")", d_tm.mkTerm(k, children)};
  }

  /**
   * A let of one or two bindings (read in the outer scope) over a body of
   * the wanted sort; let names are reused, so that they shadow.
   */
  std::pair<std::string, Term> let(int depth, bool booleanBody)
  {
    const size_t n = 1 + d_rng() % 2;
    std::vector<std::pair<std::string, Term>> bindings;
    std::string text = "(let (";
    for (size_t i = 0; i < n; ++i)
    {
      const std::string name = "v" + std::to_string(d_rng() % 3);
      auto [bt, b] = d_rng() % 2 ? boolean(depth - 1) : integer(depth - 1);
      text += "(" + name + " " + bt + ")";
      bindings.emplace_back(name, b);
    }
    const size_t mark = d_scope.size();
    d_scope.insert(d_scope.end(), bindings.begin(), bindings.end());
    auto [body, term] = booleanBody ? boolean(depth - 1) : integer(depth - 1);
    d_scope.resize(mark);
    return {text + ") " + body + ")", term};
  }

  TermManager& d_tm;
  std::mt19937 d_rng;
};

class TermParserRandomTest : public ParserFixture
{
};

TEST_F(TermParserRandomTest, ParsedTermsAreTheTermsWritten)
{
  d_state->setLogic("QF_LIA");
  RandomTerms gen(d_tm, 7);
  for (int i = 0; i < 3; ++i)
  {
    const std::string p = "p" + std::to_string(i);
    const std::string x = "x" + std::to_string(i);
    gen.d_scope.emplace_back(p, declare(p, d_bool));
    gen.d_scope.emplace_back(x, declare(x, d_int));
  }
  for (int i = 0; i < 3000; ++i)
  {
    const auto [text, expected] = gen.boolean(1 + i % 6);
    ASSERT_EQ(term(text), expected) << text;
    ASSERT_EQ(d_state->scopeLevel(), 1u) << text;
  }
}

}  // namespace
}  // namespace quzo::parser::test
