#include "fixture_server.h"

#include "platform/environment.h"

TestHttpServer& fixtureServer()
{
    static TestHttpServer* server = [] {
        auto* started = new TestHttpServer;
        BuildSettings settings = Environment::instance().settings();
        settings.apiBaseUrl = started->baseUrl();
        Environment::instance().setSettings(settings);
        return started;
    }();
    return *server;
}
