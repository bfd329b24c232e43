// The GL helpers the renderers share, on a hidden core context: which stage a broken
// program names, how streamed storage grows, and that tight uploads leave the unpack
// alignment as found.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/desktop/GlObjects.h"
#include "engine/platform/desktop/GlShader.h"
#include "tests/desktop/ui/GlTestContext.h"

namespace sk {
namespace {

// Without a GL context the tests are skipped rather than failed, as GTEST_SKIP in SetUp also keeps
// the body from running.
class GlObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::GlTestContext& gl = test::GlTestContext::Get();
        if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.error();
    }
};

// Neither source has a #version line, so BuildProgram has to supply one: GLSL would otherwise fall
// back to 1.10, which has no in and out variables between stages.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
out vec4 v_color;
void main() {
    v_color = vec4(1.0);
    gl_Position = vec4(a_position, 1.0);
}
)";
constexpr const char* kFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

TEST_F(GlObjectsTest, BrokenProgramsNameTheStageThatFailedWithTheDriversWords) {
    struct Case {
        const char* vertex;
        const char* fragment;
        std::string prefix;
    };
    // Each case has a single fault, and the other stage is a good one, so the prefix can name only
    // one culprit.
    const Case cases[] = {
        {"void main() { gl_Position = undeclared; }", kFragment, "vertex shader: "},
        {kVertex, "out vec4 o_color; void main() { o_color = 1; }", "fragment shader: "},
        // Each compiles alone, but the stages disagree on what they pass.
        {kVertex, "in vec3 v_color; out vec4 o_color; void main() { o_color = vec4(v_color, 1); }",
         "link: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(gl::BuildProgram(c.vertex, c.fragment, error), 0u) << c.prefix;
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with" and gives 0 on success.
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
        EXPECT_GT(error.size(), c.prefix.size()) << "no log after " << c.prefix;
    }
    // The good pair shows that success leaves the error empty. The program then belongs to the
    // caller, who deletes it.
    std::string error;
    const GLuint program = gl::BuildProgram(kVertex, kFragment, error);
    EXPECT_NE(program, 0u) << error;
    EXPECT_TRUE(error.empty()) << error;
    glDeleteProgram(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlObjectsTest, StreamedStorageGrowsToTwiceTheNeedAndNeverShrinks) {
    GLuint vao = 0, vbo = 0;
    // The calls below name only the GL_ARRAY_BUFFER target, so they rely on this leaving the new
    // buffer bound there.
    gl::CreateVertexArray(vao, vbo);
    struct Step {
        std::size_t bytes, capacity;
    };
    // Minimum 64: small frames share it, a larger one doubles, smaller ones after keep it.
    const Step steps[] = {{10, 64}, {64, 64}, {100, 200}, {20, 200}, {200, 200}, {201, 402}};
    // The caller keeps the capacity between calls, and StreamBuffer updates it. Starting at 0
    // forces the first allocation.
    std::size_t capacity = 0;
    for (const Step& s : steps) {
        std::vector<std::uint8_t> data(s.bytes);
        // The byte count shifts the pattern, so data left from the step before cannot pass for
        // new: the first byte is 200 in one step and 201 in the next.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 7 + s.bytes);
        gl::StreamBuffer(GL_ARRAY_BUFFER, capacity, 64, data.data(), data.size());
        EXPECT_EQ(capacity, s.capacity) << s.bytes << " bytes";
        GLint size = 0;
        // Asks GL for the real size, so the tracked capacity cannot drift from the storage
        // unnoticed.
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(static_cast<std::size_t>(size), s.capacity) << s.bytes << " bytes";
        std::vector<std::uint8_t> back(s.bytes);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(back.size()), back.data());
        EXPECT_EQ(back, data) << s.bytes << " bytes";
    }
    glBindVertexArray(0);
    gl::DeleteVertexArray(vao, vbo);
    EXPECT_EQ(vao, 0u);
    EXPECT_EQ(vbo, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlObjectsTest, TightRowsPutTheUnpackAlignmentBack) {
    // 8 is not GL's initial value of 4, so a helper that always put back 4 would be caught.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    GLint inside = 0, after = 0;
    {
        const gl::TightRows tight;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &inside);
    }
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &after);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(after, 8);
    // Back to GL's initial value, so later uploads in this context are unaffected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace
}  // namespace sk
