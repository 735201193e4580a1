/*
 * Keeps one group's forms in a vector ordered bottom first, so lookups by asset walk it backwards
 * to meet the topmost form first. Each change of stack or depth raises a version number. Only
 * SetDepth refreshes the forms itself; Add, Remove and MoveToTop leave that to their caller.
 */
#include "platform/framework/form/UIGroup.h"

#include <algorithm>

#include "platform/framework/form/FormManager.h"

namespace platform {

void UIGroup::SetDepth(int depth) {
  if (depth == m_Depth) return;
  m_Depth = depth;
  ++m_Version;
  // The helper learns the new depth before the refresh, so form hooks run by it already find the
  // helper up to date.
  m_Helper->SetDepth(depth);
  m_Manager->RefreshGroup(*this);
}

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (UIForm* form : m_Forms)
    if (form->SerialId() == serialId) return form;
  return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view assetName) const {
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if ((*it)->UIFormAssetName() == assetName) return *it;
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(std::string_view assetName) const {
  std::vector<UIForm*> out;
  for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
    if ((*it)->UIFormAssetName() == assetName) out.push_back(*it);
  return out;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const { return {m_Forms.rbegin(), m_Forms.rend()}; }

void UIGroup::Add(UIForm& form) {
  m_Forms.push_back(&form);
  ++m_Version;
}

void UIGroup::Remove(UIForm& form) {
  std::erase(m_Forms, &form);
  ++m_Version;
}

void UIGroup::MoveToTop(UIForm& form) {
  auto it = std::find(m_Forms.begin(), m_Forms.end(), &form);
  if (it == m_Forms.end()) return;
  // Moves one form to the end and keeps the others in order: with A, B, C, raising B gives A, C,
  // B.
  std::rotate(it, it + 1, m_Forms.end());
  ++m_Version;
}

}  // namespace platform
