/*
 * Lays out text through engine::Text and places child images over the boxes of its quad tags. A
 * scan fills qualist and sizes the images, the mesh build turns tag vertices into posList and
 * posTag_, and LateUpdate moves the images. scannedText_ holds the text of the last scan, so both
 * render hooks can tell when qualist is stale. Order links the stages: tag i uses image i, and
 * posTag_ leads from a position back to its tag.
 */
#include "framework/MyRichText.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"

namespace {

// A plain decimal number ('.' as the point, an optional leading '-'); nothing else.
bool ReadNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or '+', and the fixed format takes no exponent. Comparing
    // ptr with end rejects trailing characters, so a size of "50%", which the tag pattern lets
    // through, fails here.
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end;
}

int CodePoints(const std::string& utf8) { return int(engine::DecodeUtf8(utf8).size()); }

}  // namespace

ENGINE_REGISTER(MyRichText, engine::Text) { type.Field("imgGoList", &MyRichText::imgGoList); }

const std::regex& MyRichText::s_RegexInline() {
    // The groups are name, size, width and offset, in that order. Size and width cannot carry a
    // sign; the offset group takes whatever stands before "/>", so ReadNumber has to check it.
    static const std::regex pattern(
        R"(<quad emoji=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) downOffset=([\s\S]+?)/>)");
    return pattern;
}

MyRichText* MyRichText::CreateAndReplaceRichText(engine::Text* txt) {
    if (!txt) return nullptr;
    engine::GameObject* go = txt->gameObject();
    // The settings are copied out first because txt must not be read after DestroyImmediate.
    // Destroying it before AddComponent means the object does not carry two labels at once.
    std::string text = txt->text, font = txt->font;
    const int fontSize = txt->fontSize;
    const engine::FontStyle fontStyle = txt->fontStyle;
    const float lineSpacing = txt->lineSpacing;
    const engine::TextAnchor alignment = txt->alignment;
    const bool alignByGeometry = txt->alignByGeometry;
    const engine::HorizontalWrapMode horizontal = txt->horizontalOverflow;
    const engine::VerticalWrapMode vertical = txt->verticalOverflow;
    const bool bestFit = txt->resizeTextForBestFit;
    const int minSize = txt->resizeTextMinSize, maxSize = txt->resizeTextMaxSize;
    const engine::Color color = txt->color;
    const bool raycastTarget = txt->raycastTarget;
    engine::Object::DestroyImmediate(txt);

    auto* rich = go->AddComponent<MyRichText>();
    rich->text = std::move(text);
    rich->font = std::move(font);
    rich->fontSize = fontSize;
    rich->fontStyle = fontStyle;
    rich->lineSpacing = lineSpacing;
    rich->alignment = alignment;
    rich->alignByGeometry = alignByGeometry;
    rich->horizontalOverflow = horizontal;
    rich->verticalOverflow = vertical;
    rich->resizeTextForBestFit = bestFit;
    rich->resizeTextMinSize = minSize;
    rich->resizeTextMaxSize = maxSize;
    rich->color = color;
    rich->raycastTarget = raycastTarget;
    rich->supportRichText = true;
    return rich;
}

void MyRichText::SetVerticesDirty() {
    // Recorded even when tags are rejected, so a bad tag is reported once per scan of the text and
    // not again on each frame.
    scannedText_ = text;
    GetRegexMatchVal(text);
    CreateRegexMatchImg();
}

void MyRichText::GetRegexMatchVal(const std::string& value) {
    qualist.clear();
    for (std::sregex_iterator it(value.begin(), value.end(), s_RegexInline()), end; it != end; ++it) {
        const std::smatch& match = *it;
        if (match.size() < 5) {
            engine::Debug::LogError("数值不匹配：" + std::to_string(match.size()));
            break;
        }
        QuadProperty q;
        q.imgName = match[1].str();
        if (!ReadNumber(match[2].str(), q.imgHight) || !ReadNumber(match[3].str(), q.imgWeight) ||
            !ReadNumber(match[4].str(), q.hightOffSet)) {
            engine::Debug::LogError(name() + " 富文本图片标签的数值不是数字：" + match.str());
            // A rejected tag does not enter qualist, so it gets no picture and the mesh build does
            // not remove its vertices.
            continue;
        }
        // The match position is in bytes while the layout counts code points: in "é<quad ..." the
        // tag starts at byte 2 but at code point 1.
        q.startIndex = CodePoints(value.substr(0, size_t(match.position())));
        q.quaLenght = CodePoints(match.str());
        qualist.push_back(std::move(q));
    }
}

void MyRichText::CreateRegexMatchImg() {
    if (qualist.empty()) {
        for (auto& ref : imgGoList)
            if (engine::GameObject* go = ref.get()) go->SetActive(false);
        return;
    }
    for (size_t i = 0; i < qualist.size(); ++i) {
        const QuadProperty& q = qualist[i];
        // A slot can be empty when its object is gone. The new picture then goes into the same
        // slot, so that tag i keeps matching picture i.
        engine::GameObject* go = i < imgGoList.size() ? imgGoList[i].get() : nullptr;
        if (!go) {
            go = engine::GameObject::Create("RechImg", transform());
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Image>();
            go->transform()->SetLocalScale({1, 1, 1});
            go->transform()->SetLocalPosition({0, 0, 0});
            go->transform()->SetLocalRotation(engine::Quaternion::Identity());
            if (i < imgGoList.size()) imgGoList[i] = go;
            else imgGoList.push_back(go);
        }
        go->SetActive(true);
        // The width is a factor of the height: imgHight 40 and imgWeight 1.5 give a picture of 60
        // by 40.
        if (auto* rt = engine::RectTransform::Of(go)) rt->SetSizeDelta({q.imgWeight * q.imgHight, q.imgHight});
        LoadSpriteManager::LoadSpriteByName(go->GetComponent<engine::Image>(), q.imgName, false);
    }
    for (size_t i = qualist.size(); i < imgGoList.size(); ++i)
        if (engine::GameObject* go = imgGoList[i].get()) go->SetActive(false);
}

void MyRichText::OnWillRender() {
    engine::Text::OnWillRender();
    if (!scannedText_ || *scannedText_ != text) SetVerticesDirty();
}

void MyRichText::OnPopulateMesh(std::vector<engine::UIVertex>& out) {
    // Repeated here so that qualist fits the text being built even if OnWillRender has not seen
    // the change yet.
    if (!scannedText_ || *scannedText_ != text) SetVerticesDirty();
    // The base mesh goes into a list of its own, because tag vertices are cut out by index and out
    // may already hold other vertices.
    std::vector<engine::UIVertex> verts;
    engine::Text::OnPopulateMesh(verts);
    posList.clear();
    posTag_.clear();
    if (qualist.empty()) {
        out.insert(out.end(), verts.begin(), verts.end());
        return;
    }
    const engine::TextMesh& laid = mesh();
    const size_t n = verts.size();
    for (size_t i = 0; i < qualist.size(); ++i) {
        const QuadProperty& q = qualist[i];
        // Each code point takes six vertices, so a tag at code point 5 has its box at vertices 30
        // to 35.
        const size_t f = size_t(q.startIndex) * 6;
        // A mesh that ends at or before the end of this box gives the tag no position, which also
        // keeps the reads below in range.
        if (f + 6 >= n) continue;
        auto box = std::find_if(laid.quads.begin(), laid.quads.end(),
                                [&](const engine::TextQuadBox& b) { return b.charIndex == q.startIndex; });
        if (box != laid.quads.end() && !box->visible) continue;  // cut off by the label's size
        // This matters when the erase below is skipped because the mesh ends inside the tag: the
        // box's vertices then stay in the output.
        for (size_t k = f; k < f + 6; ++k) verts[k].uv = engine::FontAtlas::EmptyUv();
        // Vertices f and f + 2 are opposite corners of the tag's box.
        posList.push_back({(verts[f].position.x + verts[f + 2].position.x) / 2,
                           (verts[f].position.y + verts[f + 2].position.y) / 2 + q.hightOffSet, 0});
        // Skipped tags leave no entry, so with tags 0 and 2 placed posTag_ is {0, 2} while posList
        // has two elements.
        posTag_.push_back(int(i));
    }
    // Runs from the last tag to the first, since an erase shifts the vertices after it and would
    // make later start indexes wrong. A tag at code point 5 with 50 code points loses vertices 30
    // to 329.
    for (size_t i = qualist.size(); i-- > 0;) {
        const size_t first = size_t(qualist[i].startIndex) * 6;
        const size_t last = size_t(qualist[i].startIndex + qualist[i].quaLenght) * 6;
        if (verts.size() >= last) verts.erase(verts.begin() + std::ptrdiff_t(first), verts.begin() + std::ptrdiff_t(last));
    }
    out.insert(out.end(), verts.begin(), verts.end());
    m_isEmojiDirty = true;
}

void MyRichText::LateUpdate() {
    engine::Text::LateUpdate();
    if (!m_isEmojiDirty) return;
    m_isEmojiDirty = false;
    // Both limits are needed: the two lists are public and can differ in length, and imgGoList
    // keeps spare pictures beyond the tags.
    for (size_t i = 0; i < qualist.size() && i < imgGoList.size(); ++i) {
        engine::GameObject* go = imgGoList[i].get();
        if (!go) continue;
        auto at = std::find(posTag_.begin(), posTag_.end(), int(i));
        // No entry means the last mesh build gave this tag no position. A later build that places
        // it again switches the picture back on below.
        if (at == posTag_.end()) {
            go->SetActive(false);
            continue;
        }
        go->SetActive(true);
        go->transform()->SetLocalPosition(posList[size_t(at - posTag_.begin())]);
    }
}
