/* Eager and lazy pre-registration of theory atoms. */
#include "prop/theory_preregistrar.h"

#include "options/options.h"
#include "prop/prop_theory_interface.h"

namespace quzo::internal::prop
{

TheoryPreregistrarNotify::TheoryPreregistrarNotify(
    context::Context* userContext, TheoryPreregistrar* owner)
    : context::ContextNotifyObj(userContext, false), d_owner(owner)
{
}

void TheoryPreregistrarNotify::contextNotifyPop()
{
  d_owner->d_preregisteredAtoms.clear();
}

TheoryPreregistrar::TheoryPreregistrar(Env& env,
                                       PropTheoryInterface* theoryEngine)
    : EnvObj(env),
      d_theoryEngine(theoryEngine),
      d_popNotify(
          std::make_unique<TheoryPreregistrarNotify>(userContext(), this))
{
}

TheoryPreregistrar::~TheoryPreregistrar()
{
  // Unlinks the notify object before the atoms go.
  d_popNotify.reset();
}

void TheoryPreregistrar::addLiteralNode(TNode atom)
{
  if (options().prop.preregisterMode == options::PreRegisterMode::LAZY)
  {
    return;
  }
  d_theoryEngine->preRegister(atom);
  d_preregisteredAtoms.emplace_back(atom, context()->getLevel());
}

bool TheoryPreregistrar::notifyAssertedLiteral(TNode literal)
{
  if (options().prop.preregisterMode == options::PreRegisterMode::EAGER)
  {
    return true;
  }
  d_theoryEngine->preRegister(literal.getKind() == kind::NOT ? literal[0]
                                                             : literal);
  return true;
}

void TheoryPreregistrar::notifyBacktrack()
{
  uint32_t level = context()->getLevel();
  for (size_t i = d_preregisteredAtoms.size(); i-- > 0;)
  {
    auto& [atom, atomLevel] = d_preregisteredAtoms[i];
    if (atomLevel <= level)
    {
      break;
    }
    atomLevel = level;
    d_theoryEngine->preRegister(atom);
  }
}

void TheoryPreregistrar::preregisterAll(const std::vector<TNode>& nodes)
{
  for (TNode n : nodes)
  {
    d_theoryEngine->preRegister(n);
  }
}

}  // namespace quzo::internal::prop
