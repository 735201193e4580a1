/*
 * Builds the component from its JSON fields, refusing an absent or empty class name so that a bad
 * template fails while being read.
 */
#include "platform/framework/form/UIFormClass.h"

#include "platform/scene/Template.h"

namespace platform {

std::unique_ptr<UIFormClass> UIFormClass::FromJson(const nlohmann::json& fields) {
  std::string className = json_fields::ReadString(fields, "class", "");
  if (className.empty())
    throw TemplateError("UIFormLogic: 'class' must name the form's logic class");
  return std::make_unique<UIFormClass>(std::move(className));
}

}  // namespace platform
