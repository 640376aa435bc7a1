/* Names, term encoding and argument layout of the method identifiers. */
#include "proof/method_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "util/rational.h"

namespace quzo::internal
{

namespace
{
constexpr uint32_t s_count = 0
#define QUZO_METHOD_ID(id) +1
#include "proof/method_id.def"
#undef QUZO_METHOD_ID
    ;
static_assert(s_count == 14, "the method identifier table changed");
static_assert(static_cast<uint32_t>(MethodId::SB_DEFAULT) == 8 &&
              static_cast<uint32_t>(MethodId::SBA_FIXPOINT) == 13);
}  // namespace

const char* toString(MethodId id)
{
  switch (id)
  {
#define QUZO_METHOD_ID(name) \
  case MethodId::name:       \
    return #name;
#include "proof/method_id.def"
#undef QUZO_METHOD_ID
  }
  return "MethodId::Unknown";
}

std::ostream& operator<<(std::ostream& out, MethodId id)
{
  return out << toString(id);
}

Node mkMethodId(NodeManager* nm, MethodId id)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(id)));
}

bool getMethodId(TNode n, MethodId& id)
{
  uint32_t i;
  if (!proof::getUInt32(n, i))
  {
    return false;
  }
  id = static_cast<MethodId>(i);
  return true;
}

bool getMethodIds(const std::vector<Node>& args, MethodId& ids, MethodId& ida,
                  MethodId& idr, size_t index)
{
  ids = MethodId::SB_DEFAULT;
  ida = MethodId::SBA_SEQUENTIAL;
  idr = MethodId::RW_REWRITE;
  MethodId* out[3] = {&ids, &ida, &idr};
  for (size_t k = 0; k < 3 && index + k < args.size(); ++k)
  {
    if (!getMethodId(args[index + k], *out[k]))
    {
      return false;
    }
  }
  return true;
}

void addMethodIds(NodeManager* nm, std::vector<Node>& args, MethodId ids,
                  MethodId ida, MethodId idr)
{
  bool ndefRewriter = idr != MethodId::RW_REWRITE;
  bool ndefApply = ida != MethodId::SBA_SEQUENTIAL || ndefRewriter;
  if (ids != MethodId::SB_DEFAULT || ndefApply)
  {
    args.push_back(mkMethodId(nm, ids));
    if (ndefApply)
    {
      args.push_back(mkMethodId(nm, ida));
      if (ndefRewriter)
      {
        args.push_back(mkMethodId(nm, idr));
      }
    }
  }
}

}  // namespace quzo::internal
