/* The sygus datatype builder. */
#include "expr/sygus_datatype.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace quzo::internal
{

SygusDatatype::SygusDatatype(const std::string& name) : d_dt(name, false) {}

void SygusDatatype::addConstructor(const Node& op, const std::string& name,
                                   const std::vector<TypeNode>& argTypes,
                                   int32_t weight)
{
  d_cons.push_back(SygusConstructorSpec{op, name, argTypes, weight});
}

void SygusDatatype::addConstructor(Kind k,
                                   const std::vector<TypeNode>& argTypes,
                                   int32_t weight)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  addConstructor(nm->operatorOf(k), kind::kindToString(k), argTypes, weight);
}

void SygusDatatype::addAnyConstantConstructor(const TypeNode& tn)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node marker = nm->getSkolemManager()->mkInternalSkolem(
      InternalSkolemId::SYGUS_ANY_CONSTANT, tn);
  addConstructor(marker, getName() + "_any_constant", {tn}, 0);
}

void SygusDatatype::finalize(const TypeNode& sygusType, const Node& varList,
                             bool allowConst, bool allowAll)
{
  d_dt.setSygus(sygusType, varList, allowConst, allowAll);
  for (const SygusConstructorSpec& c : d_cons)
  {
    d_dt.addSygusConstructor(c.d_op, c.d_name, c.d_argTypes, c.d_weight);
  }
}

}  // namespace quzo::internal
