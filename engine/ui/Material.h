#pragma once
// Material: a shader plus named properties (floats, vectors, colours, texture offset and scale).
//
// Materials are shared by pointer. A Graphic or Renderer drawing with a shared material sees
// every change made to it; Renderer::material() makes the renderer its own copy first (see
// Renderer). Descriptions name a material by its shader ("material": "UI/Grey"); those are
// shared per name. Material::Grey() is the built-in grey material that greys out an image.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Shader.h"

namespace engine {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with its own properties (the same shader).
    static std::shared_ptr<Material> CopyOf(const Material& other) { return std::make_shared<Material>(other); }
    // The shared built-in "UI/Grey" material.
    static std::shared_ptr<Material> Grey();
    // The shared material of a description: by shader name, one per name.
    static std::shared_ptr<Material> Named(const std::string& shaderName);

    std::string name;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    const std::string& shaderName() const;
    // Drawing uses the grey program.
    bool IsGrey() const { return shaderName() == "UI/Grey"; }

    // The material's own queue, or the shader's while unset (-1).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    bool HasProperty(const std::string& property) const;
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 v) { vectors_[property] = v; }
    Vector4 GetVector(const std::string& property) const;
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const;  // white when unset
    // "_MainTex" unless another texture property is named.
    void SetTextureOffset(const std::string& property, Vector2 offset) { offsets_[property] = offset; }
    Vector2 GetTextureOffset(const std::string& property = "_MainTex") const;
    void SetTextureScale(const std::string& property, Vector2 scale) { scales_[property] = scale; }
    Vector2 GetTextureScale(const std::string& property = "_MainTex") const;  // (1, 1) when unset
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

private:
    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
};

template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx);
    static void Copy(const std::shared_ptr<Material>& s, std::shared_ptr<Material>& d, const CopyMap&) { d = s; }
};

}  // namespace engine
