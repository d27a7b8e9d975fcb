/*
 * Builds a small object tree around one probe: a marker child the probe refers to, a child
 * switched off, and an object created without a parent.
 */
#include "content/sandbox/probe.h"

namespace content {

void BuildSandboxScene(rt::Scene&) {
  rt::SceneObject& root = rt::CreateObject("Sandbox");
  auto& probe = root.Add<Probe>();
  rt::SceneObject& marker = rt::CreateObject("Marker", &root.transform());
  marker.transform().SetLocalPosition({12, 0, -4});
  probe.marker = &marker;
  rt::SceneObject& hidden = rt::CreateObject("Hidden", &root.transform());
  hidden.SetActive(false);
  rt::CreateObject("Walker").transform().SetPosition({1, 0, 1});
}

}  // namespace content
