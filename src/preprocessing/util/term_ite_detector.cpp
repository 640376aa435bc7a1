/* Memoised search for non-Boolean if-then-else terms. */
#include "preprocessing/util/term_ite_detector.h"

#include <utility>
#include <vector>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/type_node.h"

namespace quzo::internal::preprocessing::util
{

namespace
{

/** Constants and variables hold no term ITE and are never cached. */
bool triviallyFree(TNode n)
{
  return n.isConst() || n.getMetaKind() == kind::metakind::VARIABLE;
}

TNode skipNot(TNode n)
{
  return n.getKind() == kind::NOT ? n[0] : n;
}

}  // namespace

bool isTermIte(TNode n)
{
  return n.getKind() == kind::ITE && !n.getType().isBoolean();
}

bool TermIteDetector::containsTermITE(TNode e)
{
  e = skipNot(e);
  if (triviallyFree(e)) return false;
  auto it = d_cache.find(e);
  if (it != d_cache.end()) return it->second;
  // The root is tested like every descendant, so that asking (ite c 1 2)
  // first does not cache a false answer that later searches would reuse.
  bool found = isTermIte(e);
  std::vector<std::pair<TNode, size_t>> stack;
  stack.emplace_back(e, 0);
  while (!found && !stack.empty())
  {
    auto& [cur, i] = stack.back();
    if (i < cur.getNumChildren())
    {
      TNode child = skipNot(cur[i]);
      ++i;
      if (triviallyFree(child)) continue;
      auto cit = d_cache.find(child);
      if (cit != d_cache.end())
      {
        found = cit->second;
        continue;
      }
      stack.emplace_back(child, 0);
      found = isTermIte(child);
    }
    else
    {
      d_cache[cur] = false;
      stack.pop_back();
    }
  }
  // Everything left on the stack lies on the path to the term ITE found.
  for (const auto& entry : stack)
  {
    d_cache[entry.first] = true;
  }
  return found;
}

}  // namespace quzo::internal::preprocessing::util
