/*
 * Grammar of the public interface. Without an internal sygus grammar every
 * grammar is the null grammar: making one is refused, and the operations of
 * a grammar refuse the null grammar.
 */
#include "interface/quzo_grammar.h"

#include <ostream>

#include "interface/check.h"

namespace quzo
{

namespace
{

constexpr const char* s_notBuilt =
    "sygus grammars are not supported yet: this build has no internal "
    "grammar";

}  // namespace

Grammar::Grammar() : d_tm(nullptr) {}

Grammar::Grammar(TermManager* tm,
                 const std::vector<Term>&,
                 const std::vector<Term>&)
    : d_tm(tm)
{
  QUZO_API_CHECK(false) << s_notBuilt;
}

Grammar::~Grammar() = default;

bool Grammar::isNull() const { return d_grammar == nullptr; }

void Grammar::addRule(const Term&, const Term&)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(),
      "void quzo::Grammar::addRule(const quzo::Term&, const quzo::Term&)");
  QUZO_API_CHECK(false) << s_notBuilt;
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addRules(const Term&, const std::vector<Term>&)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(),
      "void quzo::Grammar::addRules(const quzo::Term&, const "
      "std::vector<quzo::Term>&)");
  QUZO_API_CHECK(false) << s_notBuilt;
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addAnyConstant(const Term&)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(), "void quzo::Grammar::addAnyConstant(const quzo::Term&)");
  QUZO_API_CHECK(false) << s_notBuilt;
  QUZO_API_TRY_CATCH_END;
}

void Grammar::addAnyVariable(const Term&)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNull(), "void quzo::Grammar::addAnyVariable(const quzo::Term&)");
  QUZO_API_CHECK(false) << s_notBuilt;
  QUZO_API_TRY_CATCH_END;
}

std::string Grammar::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  if (isNull()) return "";
  QUZO_API_CHECK(false) << s_notBuilt;
  return "";
  QUZO_API_TRY_CATCH_END;
}

Sort Grammar::resolve()
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNull(), "quzo::Sort quzo::Grammar::resolve()");
  QUZO_API_CHECK(false) << s_notBuilt;
  return Sort();
  QUZO_API_TRY_CATCH_END;
}

bool Grammar::operator==(const Grammar& grammar) const
{
  return d_grammar == grammar.d_grammar;
}

bool Grammar::operator!=(const Grammar& grammar) const
{
  return !(*this == grammar);
}

std::ostream& operator<<(std::ostream& out, const Grammar& g)
{
  return out << g.toString();
}

}  // namespace quzo

size_t std::hash<quzo::Grammar>::operator()(const quzo::Grammar& g) const
{
  return g.isNull() ? 0 : 1;
}
