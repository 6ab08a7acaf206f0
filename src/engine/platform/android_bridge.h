// AndroidBridge: reaches Android-side classes, fields and methods by name. On the desktop there
// are no Android classes: the desktop bridge finds nothing and every call is a no-op.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A handle to an Android-side class or object; 0 is "none".
using JavaHandle = std::uint64_t;

struct JavaArg
{
    enum class Kind
    {
        LONG,
        INT,
        STRING,
        OBJECT,
    };
    Kind kind = Kind::INT;
    std::int64_t number = 0;
    std::string text;
    JavaHandle object = 0;

    static JavaArg Long(std::int64_t _value) { return JavaArg{Kind::LONG, _value, {}, 0}; }
    static JavaArg Int(std::int32_t _value) { return JavaArg{Kind::INT, _value, {}, 0}; }
    static JavaArg String(std::string _value) { return JavaArg{Kind::STRING, 0, std::move(_value), 0}; }
    static JavaArg Object(JavaHandle _value) { return JavaArg{Kind::OBJECT, 0, {}, _value}; }
};

class AndroidBridge
{
public:
    virtual ~AndroidBridge() = default;

    virtual JavaHandle OpenClass(std::string_view _className) = 0;
    virtual std::int32_t GetStaticInt(JavaHandle _class, std::string_view _field) = 0;
    virtual JavaHandle GetStaticObject(JavaHandle _class, std::string_view _field) = 0;
    virtual void CallVoid(JavaHandle _object, std::string_view _method, const std::vector<JavaArg>& _args) = 0;
    virtual JavaHandle CallObject(JavaHandle _object, std::string_view _method, const std::vector<JavaArg>& _args) = 0;
    virtual bool CallBool(JavaHandle _object, std::string_view _method, const std::vector<JavaArg>& _args) = 0;
    virtual JavaHandle CallStaticObject(JavaHandle _class, std::string_view _method,
                                        const std::vector<JavaArg>& _args) = 0;
    virtual void ReleaseClass(JavaHandle _class) = 0;

    // The bridge the platform services use; the desktop bridge unless one is installed.
    static std::shared_ptr<AndroidBridge> Current();
    static void SetCurrent(std::shared_ptr<AndroidBridge> _bridge);
};

// No Android here: nothing is found, nothing happens.
class DesktopAndroidBridge : public AndroidBridge
{
public:
    JavaHandle OpenClass(std::string_view) override { return 0; }
    std::int32_t GetStaticInt(JavaHandle, std::string_view) override { return 0; }
    JavaHandle GetStaticObject(JavaHandle, std::string_view) override { return 0; }
    void CallVoid(JavaHandle, std::string_view, const std::vector<JavaArg>&) override {}
    JavaHandle CallObject(JavaHandle, std::string_view, const std::vector<JavaArg>&) override { return 0; }
    bool CallBool(JavaHandle, std::string_view, const std::vector<JavaArg>&) override { return false; }
    JavaHandle CallStaticObject(JavaHandle, std::string_view, const std::vector<JavaArg>&) override { return 0; }
    void ReleaseClass(JavaHandle) override {}
};

}  // namespace engine
