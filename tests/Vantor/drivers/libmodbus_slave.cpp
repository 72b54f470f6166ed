// A Modbus slave built on libmodbus, stricter than pymodbus about frames.
//
//   libmodbus_slave tcp PORT | rtu DEVICE  [preset]...
//
// Presets: ir:ADDR:WORD (hexadecimal), di:ADDR:BITS (a string of 0 and 1).
// Unit/station 1, addresses from 0. On TCP it serves several clients at
// once. Prints "ready" once it serves; serves until killed.

#include <modbus/modbus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kSize = 10000;

// Text without two colons is ignored. For example, "di:10:101" sets inputs 10 and 12 and clears
// 11.
void preset(modbus_mapping_t *map, const char *arg)
{
    const std::string text(arg);
    const size_t a = text.find(':');
    const size_t b = text.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos)
        return;
    const std::string kind = text.substr(0, a);
    const int addr = std::atoi(text.substr(a + 1, b - a - 1).c_str());
    const std::string value = text.substr(b + 1);
    if (kind == "ir" && addr < kSize) {
        map->tab_input_registers[addr] = uint16_t(std::strtoul(value.c_str(), nullptr, 16));
    } else if (kind == "di") {
        // Bits that would run past the end of the table are dropped.
        for (size_t i = 0; i < value.size() && addr + int(i) < kSize; ++i)
            map->tab_input_bits[addr + int(i)] = value[i] == '1';
    }
}

} // namespace

// Any first argument other than "tcp" selects RTU. The exit code is 2 for missing arguments and 1
// when setting up or waiting fails.
int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const bool tcp = std::strcmp(argv[1], "tcp") == 0;
    modbus_t *ctx = tcp ? modbus_new_tcp("127.0.0.1", std::atoi(argv[2]))
                        : modbus_new_rtu(argv[2], 19200, 'N', 8, 1);
    if (!ctx)
        return 1;
    modbus_set_slave(ctx, 1);
    modbus_mapping_t *map = modbus_mapping_new_start_address(0, kSize, 0, kSize, 0, kSize, 0, kSize);
    // The presets are in place before "ready" is printed, so a client that waits for that word
    // sees them.
    for (int i = 3; i < argc; ++i)
        preset(map, argv[i]);
    // The TCP limit is larger than the RTU one, so one buffer serves both modes.
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    if (!tcp) {
        if (modbus_connect(ctx) < 0)
            return 1;
        std::printf("ready\n");
        // Stdout to a pipe is buffered in blocks; without the flush the waiting parent would not
        // see the word.
        std::fflush(stdout);
        for (;;) {
            const int n = modbus_receive(ctx, query);
            if (n > 0)
                modbus_reply(ctx, query, n, map);
        }
    }
    const int server = modbus_tcp_listen(ctx, 8);
    if (server < 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    fd_set clients;
    FD_ZERO(&clients);
    FD_SET(server, &clients);
    int top = server;
    for (;;) {
        // select overwrites the set it is given, so it works on a copy.
        fd_set ready = clients;
        if (select(top + 1, &ready, nullptr, nullptr, nullptr) < 0)
            return 1;
        for (int fd = 0; fd <= top; ++fd) {
            if (!FD_ISSET(fd, &ready))
                continue;
            if (fd == server) {
                const int client = accept(server, nullptr, nullptr);
                if (client >= 0) {
                    FD_SET(client, &clients);
                    // The new client is not in this round's ready set; its first request is read
                    // after the next select.
                    top = client > top ? client : top;
                }
                continue;
            }
            // All clients share one context, so it must point at the right socket before receiving
            // and replying.
            modbus_set_socket(ctx, fd);
            const int n = modbus_receive(ctx, query);
            // Zero means the request was ignored and needs no reply, while a negative result drops
            // the client.
            if (n > 0) {
                modbus_reply(ctx, query, n, map);
            } else if (n < 0) {
                close(fd);
                FD_CLR(fd, &clients);
            }
        }
    }
}
