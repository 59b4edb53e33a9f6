/*
 * Passes this object's enabling and disabling on to the shared terrain pool, if there is one.
 */
#include "core/check_active_main.h"

#include "core/modules.h"

namespace zv {

void CheckActiveMain::OnEnable() {
  if (Modules::poolTerrains) Modules::poolTerrains->SetActive(true);
}

void CheckActiveMain::OnDisable() {
  if (Modules::poolTerrains) Modules::poolTerrains->SetActive(false);
}

}  // namespace zv
