/*
 * Keeps one shared material per shader name and answers property reads, with a default where
 * nothing was set. Named fills the map on demand; Grey and the field reader go through it, so
 * descriptions naming the same shader get the same object until a reset empties the map.
 */
#include "engine/ui/Material.h"

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Material>>& Shared() {
    static std::map<std::string, std::shared_ptr<Material>> shared;
    return shared;
}

// Materials still held elsewhere outlive this; only the map's own references go.
ENGINE_ON_RESET(EngineMaterials) { Shared().clear(); }

template <class M, class V>
V Lookup(const M& map, const std::string& key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) name = shader_->name();
}

std::shared_ptr<Material> Material::Grey() { return Named("UI/Grey"); }

std::shared_ptr<Material> Material::Named(const std::string& shaderName) {
    auto& slot = Shared()[shaderName];
    // The slot is a reference into the map, so filling it caches the material.
    if (!slot) slot = std::make_shared<Material>(Shader::Find(shaderName));
    return slot;
}

const std::string& Material::shaderName() const {
    // Gives the returned reference something lasting to point to when there is no shader.
    static const std::string none;
    return shader_ ? shader_->name() : none;
}

int Material::renderQueue() const {
    // Zero counts as a set queue; any negative value falls back to the shader's.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 3000;
}

bool Material::HasProperty(const std::string& p) const {
    return floats_.count(p) || vectors_.count(p) || colors_.count(p) || offsets_.count(p) || scales_.count(p);
}

float Material::GetFloat(const std::string& p) const { return Lookup(floats_, p, 0.f); }
Vector4 Material::GetVector(const std::string& p) const { return Lookup(vectors_, p, Vector4{}); }
Color Material::GetColor(const std::string& p) const { return Lookup(colors_, p, Color::White()); }
Vector2 Material::GetTextureOffset(const std::string& p) const { return Lookup(offsets_, p, Vector2{0, 0}); }
Vector2 Material::GetTextureScale(const std::string& p) const { return Lookup(scales_, p, Vector2{1, 1}); }

bool FieldTraits<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx) {
    if (j.is_null()) { out = nullptr; return true; }
    if (!j.is_string()) return false;
    std::string name = j.get<std::string>();
    out = Material::Named(name);
    // An unknown name still yields a material and a successful read.
    if (!out->shader()) Debug::LogWarning(ctx.where + ": material \"" + name + "\" has no such shader; drawn as the default");
    return true;
}

}  // namespace engine
