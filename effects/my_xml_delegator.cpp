// MyXMLDelegator: SAX events of sheet and animation files into XmlDicts.
#include "effects/my_xml_delegator.hpp"

#include <cstdio>
#include <map>

namespace {
// File path -> parsed root; never released, files are tiny and reused.
std::map<std::string, eng::Ref<XmlDict>>& totalDict() {
    // A local static is built on the first call, so the cache is ready even if other static setup
    // code asks for it.
    static std::map<std::string, eng::Ref<XmlDict>> m_totalDict;
    return m_totalDict;
}
int g_nParseCount = 0;

eng::Ref<XmlDict> attributesOf(const std::vector<eng::XmlAttribute>& attributes) {
    auto d = XmlDict::create();
    for (const auto& a : attributes) d->setText(a.name, a.value);
    return d;
}
}  // namespace

// Callers share the cached root, so a change made through one result shows up in the others.
eng::Ref<XmlDict> MyXMLDelegator::getData(const char* path) {
    const std::string key = path ? path : "";
    auto& cache = totalDict();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    MyXMLDelegator delegator;
    delegator.m_pRoot = XmlDict::create();
    ++g_nParseCount;
    std::string error;
    if (!eng::XmlSaxParser::parseFile(key, delegator, &error)) {
        std::fprintf(stderr, "glacey: animation file %s\n", error.c_str());
        // Entries read before the error are thrown away. The empty root is cached as well, so a
        // failing file is not tried again until clearCache().
        delegator.m_pRoot = XmlDict::create();
    }
    cache[key] = delegator.m_pRoot;
    return delegator.m_pRoot;
}

// Texture entries go straight into the root. An Animation or Part is only opened here and is
// stored by endElement, once its children are in.
void MyXMLDelegator::startElement(const std::string& name, const std::vector<eng::XmlAttribute>& attributes) {
    if (name == "Texture") {
        if (!attributes.empty()) m_pRoot->setDict(attributes.front().value, attributesOf(attributes));
    } else if (name == "Animation") {
        m_pCurAnimation = attributesOf(attributes);
    } else if (name == "Part") {
        m_pCurPart = attributesOf(attributes);
    } else if (name == "Frame") {
        // Keyed by the last attribute's value: the frame number.
        if (!attributes.empty() && m_pCurPart) m_pCurPart->setDict(attributes.back().value, attributesOf(attributes));
    }
}

void MyXMLDelegator::endElement(const std::string& name) {
    if (name == "Animation" && m_pCurAnimation) {
        // Textures and animations share the root's keys, so a later entry with the same name
        // replaces the earlier one.
        m_pRoot->setDict(m_pCurAnimation->text("name"), m_pCurAnimation);
        m_pCurAnimation = {};
    } else if (name == "Part" && m_pCurPart) {
        // A Part outside any Animation has nowhere to go and is dropped.
        if (m_pCurAnimation) m_pCurAnimation->setDict(m_pCurPart->text("name"), m_pCurPart);
        m_pCurPart = {};
    }
}

// Text between tags is ignored, since the values come from attributes.
void MyXMLDelegator::textHandler(const std::string&) {}

// Roots still held by a Ref elsewhere stay alive, and the parse count is not reset.
void MyXMLDelegator::clearCache() { totalDict().clear(); }

int MyXMLDelegator::parseCount() { return g_nParseCount; }
