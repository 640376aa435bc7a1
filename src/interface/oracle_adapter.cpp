/*
 * The oracle adapter.
 */
#include "interface/oracle_adapter.h"

#include "expr/node.h"

namespace quzo::internal
{

OracleAdapter::OracleAdapter(TermManager* tm, ClientFunction fn)
    : d_tm(tm), d_fn(std::move(fn))
{
}

std::vector<Node> OracleAdapter::operator()(const std::vector<Node>& args) const
{
  std::vector<Term> terms = Term::nodeVectorToTerms(d_tm, args);
  if (!d_fn) throw std::bad_function_call();
  Term r = d_fn(terms);
  return Term::termVectorToNodes({r});
}

OracleAdapter::ClientFunction OracleAdapter::fromByValue(ByValueFunction fn)
{
  return [fn = std::move(fn)](const std::vector<Term>& args) {
    if (!fn) throw std::bad_function_call();
    return fn(args);
  };
}

}  // namespace quzo::internal
