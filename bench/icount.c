/* bench/icount.c: a QEMU TCG plugin that counts the guest instructions a
   program executes, for instructions a point on processors that this
   machine only emulates (bench/run, on ARM64 under qemu-aarch64), as
   callgrind counts them natively. QEMU 7.2's plugin interface, version 1:
   Debian's qemu-user loads plugins but ships no qemu-plugin.h, so the few
   declarations used are written out here. Each translated block adds its
   instruction count to one counter whenever it runs; at exit the count is
   written to qemu's plugin log (-d plugin -D FILE) as "instructions N". */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#define EXPORTED __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
typedef struct {
  const char *target_name;
  struct {
    int min, cur;
  } version;
  bool system_emulation;
  union {
    struct {
      int smp_vcpus, max_vcpus;
    } system;
  };
} qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
void qemu_plugin_register_vcpu_tb_trans_cb(
    qemu_plugin_id_t, void (*)(qemu_plugin_id_t, struct qemu_plugin_tb *));
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *,
                                              enum qemu_plugin_op, void *,
                                              uint64_t);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t,
                                    void (*)(qemu_plugin_id_t, void *),
                                    void *);
void qemu_plugin_outs(const char *);

EXPORTED int qemu_plugin_version = 1;

/* One guest thread: the program has no other. */
static uint64_t executed;

static void Translated(qemu_plugin_id_t id, struct qemu_plugin_tb *block) {
  (void)id;
  qemu_plugin_register_vcpu_tb_exec_inline(block, QEMU_PLUGIN_INLINE_ADD_U64,
                                           &executed,
                                           qemu_plugin_tb_n_insns(block));
}

static void Exited(qemu_plugin_id_t id, void *data) {
  (void)id;
  (void)data;
  char line[64];
  snprintf(line, sizeof line, "instructions %llu\n",
           (unsigned long long)executed);
  qemu_plugin_outs(line);
}

EXPORTED int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                 int argc, char **argv) {
  (void)info;
  (void)argc;
  (void)argv;
  qemu_plugin_register_vcpu_tb_trans_cb(id, Translated);
  qemu_plugin_register_atexit_cb(id, Exited, NULL);
  return 0;
}
