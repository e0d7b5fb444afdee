-- The agenda of two days in March: on the 10th a task done, one cancelled and one postponed to the
-- 11th, where its copy waits beside another pending task. HEURE is hours.minutes (14.30 = 14 h 30).
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (1, '2026-03-10', 8.30, 'RENDEZ-VOUS CLIENT', 'Urgent', 'Rencontrer M. Ben Salah pour le contrat annuel',
          '2026-03-10', 'Contrat signé', 'Trés bien réalisée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (2, '2026-03-10', 10.00, 'RELANCE', 'Ordinaire', 'Relancer le client pour la facture N°3',
          '2026-03-10', 'Client absent, à rappeler demain', 'Reportée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, DATEPOINTAGE, ACTION, SATISFAIT)
  VALUES (3, '2026-03-10', 15.45, 'RENDEZ-VOUS CLIENT', 'Ordinaire', 'Visite des bureaux de Sfax',
          '2026-03-10', 'Annulée par le client', 'Annulée');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET, ACTION)
  VALUES (4, '2026-03-11', 10.00, 'RELANCE', 'Ordinaire', 'Relancer le client pour la facture N°3',
          'Client absent, à rappeler demain');
INSERT INTO AGENDA (NUMERO, DATELE, HEURE, NATURE, URGENCE, OBJET)
  VALUES (5, '2026-03-11', 9.15, 'DECLARATION FISCALE', 'Trés Urgent', 'Déposer la déclaration de TVA de février');
