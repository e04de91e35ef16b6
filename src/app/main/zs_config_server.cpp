// The local config server: serves content/remote/ (or --root) on 127.0.0.1 for play and
// QA, with faults per path. Prints one JSON line with its address once it listens, then
// serves until stdin closes or it is stopped. docs/remote-config.md.
//
//   zs_config_server [--root DIR] [--port N] [--fault /allcomman.xml=hang ...]
//   zs_config_server --make-pictures DIR     writes the sample promotion pictures

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/ConfigServer.h"
#include "app/PromoPictures.h"
#include "platform/content/ContentDir.h"

int main(int argc, char** argv) {
    CLI::App cli{"Zombie Siege local config server"};
    std::string root = zs::ContentPath("remote");
    int port = 0;
    std::vector<std::string> faults;
    std::string makePictures;
    cli.add_option("--root", root, "folder to serve (default: content/remote)");
    cli.add_option("--port", port, "port on 127.0.0.1 (0: a free one)")->check(CLI::Range(0, 65535));
    cli.add_option("--fault", faults, "PATH=KIND[:ARG]: delay:S hang drip:S cut oversize:BYTES status:CODE redirect:N redirect-loop redirect-file");
    cli.add_option("--make-pictures", makePictures, "write the sample promotion pictures into this folder and exit");
    CLI11_PARSE(cli, argc, argv);

    if (!makePictures.empty()) {
        std::string error;
        if (!zs::PromoPictures::Write(makePictures, error)) {
            std::cerr << "zs_config_server: " << error << '\n';
            return 1;
        }
        return 0;
    }
    zs::ConfigServer server(root);
    for (const std::string& faultText : faults) {
        std::string path, error;
        zs::ServerFault fault;
        if (!zs::ConfigServer::ParseFault(faultText, path, fault, error)) {
            std::cerr << "zs_config_server: --fault " << error << '\n';
            return 2;
        }
        server.SetFault(path, fault);
    }
    std::string error;
    if (!server.Start(port, error)) {
        std::cerr << "zs_config_server: " << error << '\n';
        return 1;
    }
    std::cout << "{\"port\":" << server.port() << ",\"url\":\"" << server.Url("/") << "\"}" << std::endl;
    std::signal(SIGPIPE, SIG_IGN);
    // Serves until stdin ends (the starting script closes it or goes away) or a signal.
    while (std::getchar() != EOF) {
    }
    server.Stop();
    return 0;
}
