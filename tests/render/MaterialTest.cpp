/*
 * Checks how a material finds its values: one set on the material comes first, then the default
 * its shader declares, then a neutral value. It also covers the shader registry that materials
 * look names up in, cloning, and weak handles. The registry is shared by all tests in the process,
 * so the test shader is registered through a helper that does it once, and tests that find it by
 * name call that helper first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Ref;
using engine::render::Material;
using engine::render::Shader;
using engine::render::Vector4;

// A shader as an effect declares it: what it reads and where each value starts.
const Shader& MaskShader() {
    // A function-local static runs its initialiser only once, however many tests call this. A
    // second registration would be refused and logged as an error.
    static const bool registered = [] {
        Shader::Defaults defaults;
        defaults.floats = {{"_Rate", 0}, {"_Hardness", 0.5f}};
        defaults.vectors = {{"_Center", Vector4{0.5f, 0.5f}}};
        defaults.colors = {{"_Color", Color{1, 1, 1, 0.5f}}};
        return Shader::Register(Shader("Test/Mask", defaults));
    }();
    // Nothing reads the flag; the cast keeps the compiler from warning about that.
    static_cast<void>(registered);
    return *Shader::Find("Test/Mask");
}

TEST(MaterialTest, ValuesStartAtTheShadersAndThenReadWhatWasSet) {
    Material material(MaskShader());
    EXPECT_FLOAT_EQ(material.GetFloat("_Hardness"), 0.5f);
    EXPECT_EQ(material.GetVector("_Center"), (Vector4{0.5f, 0.5f}));
    EXPECT_EQ(material.color(), (Color{1, 1, 1, 0.5f}));

    material.SetFloat("_Hardness", 0.9f);
    material.SetFloat("_Rate", 0.4f);
    material.SetVector("_Center", {10, 20, 0, 0});
    material.SetColor({1, 0, 0, 1});
    auto texture = std::shared_ptr<engine::render::Texture>(engine::render::Texture::Create(2, 2));
    material.SetMainTexture(texture);

    EXPECT_FLOAT_EQ(material.GetFloat("_Hardness"), 0.9f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Rate"), 0.4f);
    // Equal to the four values set above, as the members left out are zero.
    EXPECT_EQ(material.GetVector("_Center"), (Vector4{10, 20}));
    EXPECT_EQ(material.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material.mainTexture(), texture);
}

TEST(MaterialTest, PropertiesNeitherSetNorDeclaredReadNeutralValues) {
    Material material(MaskShader());
    EXPECT_FALSE(material.HasProperty("_Silder"));
    // Neutral means 0 for a float, all zeros for a vector, white for a colour and null for a
    // texture.
    EXPECT_FLOAT_EQ(material.GetFloat("_Silder"), 0);
    EXPECT_EQ(material.GetVector("_Extent"), Vector4{});
    EXPECT_EQ(material.GetColor("_Glow"), Color::White());
    EXPECT_EQ(material.GetTexture("_Mask"), nullptr);

    material.SetFloat("_Silder", 3);
    // Setting a name the shader never declared is enough for the material to have it; a declared
    // name counts without being set.
    EXPECT_TRUE(material.HasProperty("_Silder"));
    EXPECT_TRUE(material.HasProperty("_Hardness"));
}

TEST(MaterialTest, ShadersAreLookedUpByName) {
    // Has to exist before the failing lookup, or the error would not be captured.
    LogCapture logs;
    ASSERT_NE(Material::Create("Sprites/Default"), nullptr);
    EXPECT_EQ(Material::Create("Missing/Shader"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"Missing/Shader\""));

    Material material;
    EXPECT_EQ(material.shader().name(), Shader::DefaultName);
    EXPECT_FALSE(material.SetShader("Missing/Shader"));
    // A failed change leaves the material on the shader it had.
    EXPECT_EQ(material.shader().name(), Shader::DefaultName);
    // Makes sure the name is registered even when this test runs alone.
    MaskShader();
    EXPECT_TRUE(material.SetShader("Test/Mask"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Hardness"), 0.5f);
}

TEST(MaterialTest, ASecondShaderOfTheSameNameIsRefused) {
    // The first registration must already be there for the next one to be a duplicate.
    MaskShader();
    LogCapture logs;
    EXPECT_FALSE(Shader::Register(Shader("Test/Mask")));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Test/Mask"));
    // The refused shader declares no defaults and would read 0 here, so 0.5 shows that the first
    // one is still in place.
    EXPECT_FLOAT_EQ(Material(*Shader::Find("Test/Mask")).GetFloat("_Hardness"), 0.5f);
}

TEST(MaterialTest, AClonedMaterialChangesApartFromItsOriginal) {
    Material original(MaskShader());
    original.SetName("Sweep");
    original.SetFloat("_Rate", 0.25f);
    std::unique_ptr<Material> copy = original.Clone();
    copy->SetFloat("_Rate", 1);
    EXPECT_FLOAT_EQ(original.GetFloat("_Rate"), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Rate"), 1);
    EXPECT_EQ(copy->name(), "Sweep");
    // The values are copied but the shader is shared: both refer to the same object.
    EXPECT_EQ(&copy->shader(), &original.shader());
}

TEST(MaterialTest, AWeakHandleSeesTheMaterialGo) {
    auto material = std::make_unique<Material>();
    Ref<Material> watched(*material);
    EXPECT_TRUE(watched);
    // The handle does not keep the material alive; once its owner lets go, it tests false instead
    // of dangling.
    material.reset();
    EXPECT_FALSE(watched);
}

}  // namespace
