/* Type rules of array stores and of constant arrays. */
#include "theory/arrays/theory_arrays_type_rules.h"

#include <ostream>

#include "expr/array_store_all.h"
#include "expr/attribute.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::arrays
{

TypeNode ArrayStoreTypeRule::preComputeType(NodeManager*, TNode n)
{
  if (n.getKind() == kind::STORE_ALL)
  {
    return n.getConst<ArrayStoreAll>().getType();
  }
  return TypeNode();
}

TypeNode ArrayStoreTypeRule::computeType(NodeManager*, TNode n, bool check,
                                         std::ostream* errOut)
{
  if (n.getKind() == kind::STORE_ALL)
  {
    const ArrayStoreAll& sa = n.getConst<ArrayStoreAll>();
    const TypeNode& t = sa.getType();
    if (check &&
        (!t.isArray() || NodeManager::getType(sa.getValue(), check) != t[1]))
    {
      if (errOut != nullptr)
      {
        *errOut << "the value of a constant array must have its element sort";
      }
      return TypeNode();
    }
    return t;
  }
  TypeNode at = NodeManager::getType(n[0], check);
  if (!at.isArray())
  {
    if (errOut != nullptr) *errOut << "array store on a non-array";
    return TypeNode();
  }
  if (check)
  {
    if (!NodeManager::getType(n[1], check).isComparableTo(at[0]))
    {
      if (errOut != nullptr)
      {
        *errOut << "array store not indexed with correct type for array";
      }
      return TypeNode();
    }
    if (!NodeManager::getType(n[2], check).isComparableTo(at[1]))
    {
      if (errOut != nullptr)
      {
        *errOut << "array store not assigned with correct type for array";
      }
      return TypeNode();
    }
  }
  return at;
}

}  // namespace quzo::internal::theory::arrays
